/*
 * Supplies the shared look of category bars and finds buttons in their lists. The chosen look
 * hangs on the disabled state alone: whoever handles a tap disables the chosen button and enables
 * the previous one, and the pictures follow.
 */
#include "Classes/Screens/CategoryBarLook.h"

namespace vorn::screens {
namespace {

constexpr double kFrameWidth = 0.6;

}  // namespace

platform::Color lightGrey() {
    // Two thirds of full white, a grey of about 0.67.
    return platform::Color::white(2.0 / 3);
}

void frameCategoryBar(platform::View& bar) {
    bar.setBorderWidth(kFrameWidth);
    bar.setBorderColor(lightGrey());
}

std::shared_ptr<platform::Button> makeStripButton(const platform::Rect& frame, std::string title,
                                                  double fontSize) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setTitle(std::move(title));
    button->setTitleColor(platform::Color::black(), platform::ControlState::Normal);
    // Set for the disabled state as well, so that the chosen item's title stays black instead of
    // dimmed.
    button->setTitleColor(platform::Color::black(), platform::ControlState::Disabled);
    button->titleLabel().setFont(platform::Font::boldSystemFont(fontSize));
    button->setBackgroundColor(platform::Color::clear());
    const platform::ImagePtr unselected = platform::Image::named("image_unselected_bar.png");
    button->setBackgroundImage(unselected, platform::ControlState::Normal);
    // The same picture while a finger is down, so the look changes only once the item is chosen.
    button->setBackgroundImage(unselected, platform::ControlState::Highlighted);
    button->setBackgroundImage(platform::Image::named("image_selected_bar.png"),
                               platform::ControlState::Disabled);
    return button;
}

std::optional<std::size_t> indexOf(const ButtonList& buttons, const platform::Button& button) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Compares identity, not title: two buttons with equal titles remain distinct. The first
        // button gives 0, so callers must test whether there is a value, not whether it is zero.
        if (buttons[i].get() == &button) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace vorn::screens
