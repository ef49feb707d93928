/*
 * Picks out the one alert, action sheet or dialog in front of a window and puts it into a single
 * line of words. Both the plain description and the before-and-after comparison go through the
 * same choice of front view, so they agree on what counts as in front. A RaisedAlert notes that
 * view when constructed, so it must be made before the action whose effect `after` is asked about.
 */
#include "apps/vornia/Runtime/FrontAlert.h"

#include "Platform/Foundation/Strings.h"
#include "Platform/UI/OverlayDialog.h"
#include "Platform/UI/ViewDump.h"

namespace vorn::runtime {
namespace {

// A dialog of a screen's own views over the window, the front-most if several show.
platform::View* frontDialog(platform::Window& window) {
    const auto dialogs = platform::findViews(window, [](const platform::View& view) {
        return dynamic_cast<const platform::OverlayDialog*>(&view) != nullptr;
    });
    return dialogs.empty() ? nullptr : dialogs.back();
}

// The alert, action sheet or dialog in front; none when none shows.
platform::View* frontAlert(platform::Window& window) {
    // A visible panel wins even when a dialog comes later in the view tree; dialogs count only
    // when no panel shows.
    if (platform::ChoicePanel* panel = frontPanel(window)) {
        return panel;
    }
    return frontDialog(window);
}

// "SubmitAlertView over the window: "text" "text" ...", every text it shows, back to front.
std::string describeDialog(platform::View& dialog) {
    std::string line = std::string(dialog.kind()) + " over the window:";
    for (const platform::View* shown : platform::findViews(
             dialog, [](const platform::View& view) { return !view.displayedText().empty(); })) {
        line += " \"" + shown->displayedText() + "\"";
    }
    return line;
}

std::string describePanel(const platform::ChoicePanel& panel) {
    std::string line = std::string(panel.kind()) + " \"" + panel.title() + "\" \"" + panel.message() + "\"";
    // The number is the index the panel itself uses: buttons Cancel and OK give " [0] Cancel [1]
    // OK".
    for (int i = 0; i < panel.numberOfButtons(); ++i) {
        line += platform::format(" [%d] %@", i, panel.buttonTitleAtIndex(i));
    }
    return line;
}

std::string describe(platform::View& front) {
    if (const auto* panel = dynamic_cast<const platform::ChoicePanel*>(&front)) {
        return describePanel(*panel);
    }
    return describeDialog(front);
}

}  // namespace

platform::ChoicePanel* frontPanel(platform::Window& window) {
    platform::ChoicePanel* front = nullptr;
    // The search serves only as a walk: the predicate answers false so nothing is collected, and
    // each visible panel overwrites the one before, leaving the last visited.
    platform::findViews(window, [&](const platform::View& view) {
        if (auto* panel = dynamic_cast<const platform::ChoicePanel*>(&view); panel && panel->isVisible()) {
            front = const_cast<platform::ChoicePanel*>(panel);
        }
        return false;
    });
    return front;
}

std::optional<std::string> describeFrontAlert(platform::Window& window) {
    platform::View* front = frontAlert(window);
    return front ? std::optional(describe(*front)) : std::nullopt;
}

RaisedAlert::RaisedAlert(platform::Window& window) {
    if (const platform::View* front = frontAlert(window)) {
        // Held weakly, so remembering the alert does not keep it alive after it is dismissed.
        before_ = front->weak_from_this();
    }
}

std::optional<std::string> RaisedAlert::after(platform::Window& window) const {
    platform::View* front = frontAlert(window);
    // With no alert before, or one since destroyed, `lock` gives null, so whatever is in front now
    // counts as raised. The same view still in front gives none, even if its text has changed.
    if (front == nullptr || front == before_.lock().get()) {
        return std::nullopt;
    }
    return "raised " + describe(*front);
}

}  // namespace vorn::runtime
