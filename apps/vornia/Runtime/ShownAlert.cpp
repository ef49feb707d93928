/*
 * Finds the alert, action sheet or dialog in front of a window and lets a caller read and answer
 * it through one type. A ShownAlert wraps either a ChoicePanel or an OverlayDialog, and each
 * method branches on whether panel_ is set. It holds plain pointers and owns nothing, so it must
 * be used while the view it was made from still lives.
 */
#include "apps/vornia/Runtime/ShownAlert.h"

#include <algorithm>
#include <vector>

#include "Platform/Foundation/LogEscape.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ViewDump.h"

namespace vorn::runtime {
namespace {

// The alert or action sheet in front, if one is showing.
platform::ChoicePanel* frontPanel(platform::Window& window) {
    platform::ChoicePanel* front = nullptr;
    platform::findViews(window, [&](const platform::View& view) {
        if (auto* panel = dynamic_cast<const platform::ChoicePanel*>(&view); panel && panel->isVisible()) {
            front = const_cast<platform::ChoicePanel*>(panel);
        }
        // Refusing every view leaves the result list empty: the search runs only for its side
        // effect, and a later visible panel overwrites an earlier one, so the last visited wins.
        return false;
    });
    return front;
}

// A dialog of a screen's own views over the window, the front-most if several show.
platform::View* frontDialog(platform::Window& window) {
    const auto dialogs = platform::findViews(window, [](const platform::View& view) {
        return dynamic_cast<const platform::OverlayDialog*>(&view) != nullptr;
    });
    return dialogs.empty() ? nullptr : dialogs.back();
}

}  // namespace

std::optional<ShownAlert> ShownAlert::inFront(platform::Window& window) {
    if (platform::ChoicePanel* panel = frontPanel(window)) {
        return of(*panel);
    }
    platform::View* dialog = frontDialog(window);
    return dialog ? of(*dialog) : std::nullopt;
}

std::optional<ShownAlert> ShownAlert::of(platform::View& view) {
    if (auto* panel = dynamic_cast<platform::ChoicePanel*>(&view)) {
        return ShownAlert(panel, nullptr, nullptr);
    }
    if (auto* dialog = dynamic_cast<platform::OverlayDialog*>(&view)) {
        // The same object is kept under two types: the View gives kind, texts and ownership, the
        // OverlayDialog gives the buttons.
        return ShownAlert(nullptr, &view, dialog);
    }
    return std::nullopt;
}

std::string ShownAlert::describe() const {
    std::string line;
    if (panel_ != nullptr) {
        line = std::string(panel_->kind()) + " " + platform::quotedText(panel_->title()) + " " +
               platform::quotedText(panel_->message());
    } else {
        line = std::string(dialogView_->kind()) + " over the window:";
        const std::vector<platform::Button*> buttons = dialog_->dialogButtons();
        // Button captions are left out here because the loop below adds them with their numbers. A
        // dialog showing "Sure?" with buttons Yes and No ends in: "Sure?" [0] Yes [1] No.
        for (const platform::View* shown : platform::findViews(*dialogView_, [&](const platform::View& view) {
                 return !view.displayedText().empty() && std::ranges::find(buttons, &view) == buttons.end();
             })) {
            line += " " + platform::quotedText(shown->displayedText());
        }
    }
    for (int index = 0; index < buttonCount(); ++index) {
        line += platform::format(" [%d] %@", index, buttonTitle(index));
    }
    return line;
}

int ShownAlert::buttonCount() const {
    return panel_ != nullptr ? panel_->numberOfButtons() : static_cast<int>(dialog_->dialogButtons().size());
}

// For a dialog, an index out of range throws std::out_of_range; a negative one does too, since the
// cast turns it into a huge number.
std::string ShownAlert::buttonTitle(int index) const {
    return panel_ != nullptr ? panel_->buttonTitleAtIndex(index)
                             : dialog_->dialogButtons().at(static_cast<std::size_t>(index))->currentTitle();
}

bool ShownAlert::press(int index) const {
    if (panel_ != nullptr) {
        panel_->dismissWithClickedButtonIndex(index);
        return true;
    }
    platform::Button* button = dialog_->dialogButtons().at(static_cast<std::size_t>(index));
    if (!button->isEnabled() || button->isHidden()) {
        return false;
    }
    // The button's action may take the dialog off the window and drop its last owner; this
    // reference keeps the view alive until sendActions has returned.
    const auto keepAlive = dialogView_->shared_from_this();
    button->sendActions(platform::ControlEvent::TouchUpInside);
    return true;
}

}  // namespace vorn::runtime
