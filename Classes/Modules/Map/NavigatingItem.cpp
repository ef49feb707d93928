/*
 * Builds the indicator and label in their container and later changes them in short animations;
 * copies of the item share the same views, so a change through one copy shows in all.
 */
#include "Classes/Modules/Map/NavigatingItem.h"

#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/UI/Animation.h"

namespace vorn {
namespace {

constexpr platform::Duration kFade{0.3};

}  // namespace

NavigatingItem makeNavigatingItem() {
    NavigatingItem item{
        std::make_shared<platform::View>(platform::Rect{0, 0, 80, 30}),
        std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::White),
        std::make_shared<platform::Label>(platform::Rect{25, 0, 60, 30})};
    item.container->setBackgroundColor(platform::Color::clear());
    // The label runs from 25 to 85 in a container 80 wide, so clipping cuts its last 5 points.
    item.container->setClipsToBounds(true);
    item.indicator->setFrame({0, 5, 20, 20});
    item.indicator->setHidesWhenStopped(true);
    item.indicator->startAnimating();
    item.label->setBackgroundColor(platform::Color::clear());
    item.label->setTextColor(platform::Color::white());
    item.label->setFont(platform::Font::systemFont(14));
    item.label->setText(languageText("NAVIGATING_STRING"));
    item.container->addSubview(item.indicator);
    item.container->addSubview(item.label);
    item.container->setAlpha(0);
    return item;
}

void showNavigatingText(const NavigatingItem& item, const std::string& text) {
    // The block captures the item by value, which keeps the three views alive until it is
    // released, even if the caller's item goes first.
    platform::Animation::animate(kFade, [item, text] {
        item.indicator->setAlpha(1);
        item.label->setText(text);
        item.indicator->stopAnimating();
    });
}

void fadeNavigatingItem(const NavigatingItem& item) {
    platform::Animation::animate(kFade, [item] {
        item.container->setAlpha(0);
        item.indicator->stopAnimating();
    });
}

}  // namespace vorn
