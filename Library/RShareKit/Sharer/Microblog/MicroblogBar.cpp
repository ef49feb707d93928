#include "Library/RShareKit/Sharer/Microblog/MicroblogBar.h"

#include "Library/RShareKit/ShareKitHost.h"
#include "Platform/UI/Button.h"

namespace vorn::sharekit {
namespace {

constexpr double kBackButtonSide = 32;

}  // namespace

void skinMicroblogBar(platform::NavigationBar& bar) {
    if (platform::ImagePtr background = ShareKitHost::navigationBackground()) {
        bar.setBackgroundImage(std::move(background));
    }
    bar.setTitleColor(platform::Color::white());
}

std::shared_ptr<platform::BarButtonItem> microblogBackButton(std::function<void()> back) {
    platform::ImagePtr picture = ShareKitHost::skinImage("back.png");
    if (!picture) {
        return nullptr;
    }
    auto button = std::make_shared<platform::Button>(platform::Rect{0, 0, kBackButtonSide, kBackButtonSide});
    button->setImage(std::move(picture));
    button->setShowsTouchWhenHighlighted(true);
    button->addTarget(button.get(), platform::ControlEvent::TouchUpInside,
                      [back = std::move(back)](platform::Control&) { back(); });
    return std::make_shared<platform::BarButtonItem>(button);
}

}  // namespace vorn::sharekit
