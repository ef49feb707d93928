// The date picker: a date (a moment in time) shown as a date, a time of day or both, kept between an
// optional earliest and latest date. A person's pick sends a value change.
#pragma once

#include <chrono>
#include <optional>

#include "Platform/UI/Control.h"

namespace vorn::platform {

enum class DatePickerMode { Time, Date, DateAndTime };

class DatePicker : public Control {
  public:
    using Date = std::chrono::system_clock::time_point;
    // The platform keeps its picker at this height whatever frame it is given.
    static constexpr double kHeight = 216;

    explicit DatePicker(const Rect& frame = {});

    std::string_view kind() const override { return "DatePicker"; }
    std::string displayedText() const override;

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode mode) { mode_ = mode; }
    // The date shown; a date outside the limits shows the nearest limit.
    Date date() const;
    void setDate(Date date) { date_ = date; }
    const std::optional<Date>& minimumDate() const { return minimum_; }
    void setMinimumDate(std::optional<Date> date) { minimum_ = date; }
    const std::optional<Date>& maximumDate() const { return maximum_; }
    void setMaximumDate(std::optional<Date> date) { maximum_ = date; }

    // Touch delivery: a person turns the wheels to `date` (kept within the limits).
    void pick(Date date);

  private:
    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    Date date_;
    std::optional<Date> minimum_;
    std::optional<Date> maximum_;
};

}  // namespace vorn::platform
