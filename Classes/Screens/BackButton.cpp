#include "Classes/Screens/BackButton.h"

#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Button.h"

namespace vorn::screens {

BackButton makeBackButton(std::function<void()> action) {
    auto button = std::make_shared<platform::Button>();
    button->setShowsTouchWhenHighlighted(true);
    button->addTarget(button.get(), platform::ControlEvent::TouchUpInside,
                      [action = std::move(action)](platform::Control&) { action(); });
    BackButton back;
    constexpr platform::Size kPictureButton{32, 32};
    if (auto picture = skinImage("back.png", kPictureButton)) {
        button->setImage(std::move(picture));
        button->setFrame({{0, 0}, kPictureButton});
    } else {
        button->setBackgroundImage(platform::Image::named("nav_btn_back.png"));
        button->setTitle(platform::format(
            " %@", MultiLanguageManager::shareMultiLanguageManager().getStringByKey("BACK_STRING")));
        button->titleLabel().setFont(platform::Font::boldSystemFont(16));
        button->setFrame({0, 0, 49, 29});
        back.isText = true;
    }
    back.item = std::make_shared<platform::BarButtonItem>(std::move(button));
    return back;
}

void installBackButton(platform::ViewController& screen, std::function<void()> action) {
    BackButton back = makeBackButton(std::move(action));
    screen.navigationItem().setLeftBarButtonItem(back.item);
    const auto& data = ScreenContext::shared().dataInfo();
    const std::int64_t style = data ? data->getHomePageStyle() : 0;
    if (back.isText && (style == 3 || style == 0)) {
        screen.navigationItem().setBackBarButtonItem(nullptr);
    }
}

}  // namespace vorn::screens
