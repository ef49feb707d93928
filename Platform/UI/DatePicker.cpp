/*
 * The limits are applied whenever the date is read, so the text shown respects them too, while
 * picking also stores the limited date before telling the targets.
 */
#include "Platform/UI/DatePicker.h"

#include <algorithm>

#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn::platform {

// The frame's height is ignored in favour of the fixed one.
DatePicker::DatePicker(const Rect& frame)
    : Control(Rect(frame.x(), frame.y(), frame.width(), kHeight)), date_(RunLoop::main().clock().wallNow()) {}

DatePicker::Date DatePicker::date() const {
    Date shown = date_;
    if (minimum_ && shown < *minimum_) {
        shown = *minimum_;
    }
    // Checked last, so the maximum wins if the limits cross.
    if (maximum_ && shown > *maximum_) {
        shown = *maximum_;
    }
    return shown;
}

std::string DatePicker::displayedText() const {
    switch (mode_) {
        case DatePickerMode::Date:
            return formatDate(date(), "yyyy-MM-dd");
        case DatePickerMode::Time:
            return formatDate(date(), "HH:mm");
        case DatePickerMode::DateAndTime:
            break;
    }
    return formatDate(date(), "yyyy-MM-dd HH:mm");
}

void DatePicker::pick(Date date) {
    date_ = date;
    // Stores the limited date, so widening the limits later does not bring back the rejected one.
    date_ = this->date();
    sendActions(ControlEvent::ValueChanged);
}

}  // namespace vorn::platform
