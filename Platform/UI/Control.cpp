/*
 * Registrations are kept in the order they were added, and sending an event runs the matching ones
 * in that order. Adding the same target twice runs its action twice.
 */
#include "Platform/UI/Control.h"

#include <algorithm>

namespace vorn::platform {

// Flags add up: a highlighted and selected control gives 1 + 4 = 5.
unsigned Control::state() const {
    unsigned flags = ControlState::Normal;
    if (highlighted_) {
        flags |= ControlState::Highlighted;
    }
    if (!enabled_) {
        flags |= ControlState::Disabled;
    }
    if (selected_) {
        flags |= ControlState::Selected;
    }
    return flags;
}

void Control::addTarget(const void* target, ControlEvent event, Action action) {
    targets_.push_back(Target{target, event, std::move(action)});
}

void Control::removeTarget(const void* target) {
    // Drops the target's registrations for all events, not just one.
    std::erase_if(targets_, [target](const Target& item) { return item.target == target; });
}

bool Control::hasActions(ControlEvent event) const {
    return std::any_of(targets_.begin(), targets_.end(),
                       [event](const Target& item) { return item.event == event; });
}

void Control::sendActions(ControlEvent event) {
    // Copy: an action may remove targets or release the control's owner.
    const auto keepAlive = weak_from_this().lock();
    // An action removed by an earlier one still runs in this round.
    const std::vector<Target> targets = targets_;
    for (const Target& item : targets) {
        if (item.event == event && item.action) {
            item.action(*this);
        }
    }
}

}  // namespace vorn::platform
