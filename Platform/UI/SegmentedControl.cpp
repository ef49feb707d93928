/*
 * Records which segment is chosen and turns taps into value changes: an index set in code is
 * checked against the titles and sends no action, while a tap is ignored on a disabled control or
 * past the last segment.
 */
#include "Platform/UI/SegmentedControl.h"

#include "Platform/Foundation/Strings.h"

namespace vorn::platform {

SegmentedControl::SegmentedControl(std::vector<std::string> titles, const Rect& frame)
    : Control(frame), titles_(std::move(titles)) {}

std::string SegmentedControl::displayedText() const {
    return join(titles_, " | ");
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    if (index == kNoSegment || (index >= 0 && static_cast<std::size_t>(index) < titles_.size())) {
        selected_ = index;
    }
}

void SegmentedControl::tapSegment(std::size_t index) {
    if (index >= titles_.size() || !isEnabled()) {
        return;
    }
    // Compared here because the next statement overwrites selected_.
    const bool changed = selected_ != static_cast<int>(index);
    selected_ = momentary_ ? kNoSegment : static_cast<int>(index);
    if (changed || momentary_) {
        sendActions(ControlEvent::ValueChanged);
    }
}

}  // namespace vorn::platform
