/*
 * Small helpers that give the member screens one look; frameView and separatorLine both take their
 * grey from frameColor, so a change there reaches every border and line made through them.
 */
#include "Classes/Modules/Member/MemberLooks.h"

#include "Classes/Vornia_Foundation/Config/ColorText.h"
#include "Platform/UI/BarItems.h"

namespace vorn::member {

platform::Color frameColor() {
    // The text is read anew at each call and stands for red 189, green 188 and blue 189 of 255.
    const ColorComponents grey = colorFromTextOrWhite(std::string("#bdbcbd"));
    return platform::Color::rgba(grey.red, grey.green, grey.blue, grey.alpha);
}

void frameView(platform::View& view, double cornerRadius, double borderWidth) {
    view.setCornerRadius(cornerRadius);
    view.setBorderColor(frameColor());
    view.setBorderWidth(borderWidth);
}

std::shared_ptr<platform::View> separatorLine(double width, double y, double height) {
    // The line starts at the left edge of whichever view it is added to.
    auto line = std::make_shared<platform::View>(platform::Rect{0, y, width, height});
    line->setBackgroundColor(frameColor());
    return line;
}

void installPictureBackButton(platform::ViewController& screen, platform::ImagePtr picture,
                              const platform::Rect& frame, std::function<void()> action) {
    if (!picture) {
        return;
    }
    auto back = std::make_shared<platform::Button>(frame);
    back->setImage(std::move(picture));
    back->setShowsTouchWhenHighlighted(true);
    // The action moves into the button's handler and outlives this call, so whatever it captures
    // must still exist when the button is tapped.
    back->addTarget(&screen, platform::ControlEvent::TouchUpInside,
                    [action = std::move(action)](platform::Control&) { action(); });
    screen.navigationItem().setLeftBarButtonItem(std::make_shared<platform::BarButtonItem>(back));
}

void setButtonTitle(platform::Button& button, const std::string& title) {
    button.setTitle(title);
    button.setTitle(title, platform::ControlState::Highlighted);
}

}  // namespace vorn::member
