// Controls: views that send actions to their targets for touch events (touch-up-inside, value and
// editing changes), with the enabled, selected and highlighted states.
#pragma once

#include <functional>
#include <vector>

#include "Platform/UI/View.h"

namespace vorn::platform {

enum class ControlEvent {
    TouchDown,
    TouchUpInside,
    ValueChanged,
    EditingDidBegin,
    EditingChanged,
    EditingDidEnd,
    EditingDidEndOnExit
};

// Control states; a state combines flags, Normal is none of them.
struct ControlState {
    static constexpr unsigned Normal = 0;
    static constexpr unsigned Highlighted = 1;
    static constexpr unsigned Disabled = 2;
    static constexpr unsigned Selected = 4;
};

class Control : public View {
  public:
    using Action = std::function<void(Control& sender)>;

    using View::View;

    std::string_view kind() const override { return "Control"; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    unsigned state() const;

    // `target` identifies the registration for removal (the owner usually passes `this`).
    void addTarget(const void* target, ControlEvent event, Action action);
    void removeTarget(const void* target);
    bool hasActions(ControlEvent event) const;
    void sendActions(ControlEvent event);

  private:
    struct Target {
        const void* target;
        ControlEvent event;
        Action action;
    };

    std::vector<Target> targets_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace vorn::platform
