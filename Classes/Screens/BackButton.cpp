/*
 * Makes back buttons and recognises them. installBackButton has makeBackButton create the button
 * and wire its action, and that in turn lets dressAsBackButton choose between the skin's picture
 * and the text. The choice travels back as isText, which decides whether the screen's back item is
 * cleared as well. The two picture names serve both for dressing and for recognising, so they must
 * stay the same for both.
 */
#include "Classes/Screens/BackButton.h"

#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::screens {
namespace {

constexpr std::string_view kSkinPicture = "back.png";
constexpr std::string_view kTextBackground = "nav_btn_back.png";
constexpr platform::Size kPictureButton{32, 32};
constexpr platform::Size kTextButton{49, 29};
constexpr double kTextFontSize = 16;

}  // namespace

bool dressAsBackButton(platform::Button& button) {
    // The picture is asked for at the button's present size, so the frame has to be set before
    // dressing.
    if (auto picture = skinImage(kSkinPicture, button.frame().size)) {
        button.setImage(std::move(picture));
        return false;
    }
    button.setBackgroundImage(platform::Image::named(kTextBackground));
    button.setTitle(platform::format(
        " %@", MultiLanguageManager::shareMultiLanguageManager().getStringByKey("BACK_STRING")));
    button.titleLabel().setFont(platform::Font::boldSystemFont(kTextFontSize));
    // Only the size changes: a button at 10, 7 stays there and becomes 49 x 29.
    button.setFrame({button.frame().origin, kTextButton});
    return true;
}

bool wearsBackDressing(const platform::View& view) {
    // Another kind of view showing the same picture does not count as a way back.
    if (dynamic_cast<const platform::Button*>(&view) == nullptr) {
        return false;
    }
    const std::string picture = view.pictureName();
    return picture == kSkinPicture || picture == kTextBackground;
}

BackButton makeBackButton(std::function<void()> action) {
    auto button = std::make_shared<platform::Button>(platform::Rect{{0, 0}, kPictureButton});
    button->setShowsTouchWhenHighlighted(true);
    // The handler owns the action but not the button, so the button does not keep itself alive.
    button->addTarget(button.get(), platform::ControlEvent::TouchUpInside,
                      [action = std::move(action)](platform::Control&) { action(); });
    BackButton back;
    // Dressing comes first, because the next line moves the button away.
    back.isText = dressAsBackButton(*button);
    back.item = std::make_shared<platform::BarButtonItem>(std::move(button));
    return back;
}

void installBackButton(platform::ViewController& screen, std::function<void()> action) {
    BackButton back = makeBackButton(std::move(action));
    screen.navigationItem().setLeftBarButtonItem(back.item);
    const auto& data = ScreenContext::shared().dataInfo();
    // Without project data the style counts as 0, so the text variant then clears the back item
    // too.
    const std::int64_t style = data ? data->getHomePageStyle() : 0;
    if (back.isText && (style == 3 || style == 0)) {
        screen.navigationItem().setBackBarButtonItem(nullptr);
    }
}

}  // namespace vorn::screens
