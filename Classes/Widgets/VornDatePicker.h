// Bottom sheets for picking a date or a time: a dimmed layer over the whole key window with a white
// 220-point panel that slides up from below, holding the platform's date picker and two one-segment
// controls, choose and cancel. Choose reports the picker's date to the delegate; cancel reports
// nothing. Either way the panel slides down and the sheet leaves the window.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "Platform/UI/DatePicker.h"
#include "Platform/UI/SegmentedControl.h"

namespace vorn {

using Date = std::chrono::system_clock::time_point;

class VornDatePickerDelegate {
  public:
    virtual ~VornDatePickerDelegate() = default;
    virtual void didSelected(platform::DatePicker& /*picker*/, Date /*date*/) {}
};

class VornTimePickerDelegate {
  public:
    virtual ~VornTimePickerDelegate() = default;
    virtual void didSelected(platform::DatePicker& /*picker*/, Date /*date*/) {}
};

class VornDatePicker : public platform::View {
  public:
    static constexpr double kPanelHeight = 220;
    static constexpr double kPanelWidth = 320;
    static constexpr double kShowSeconds = 0.3;
    static constexpr double kDismissSeconds = 0.2;

    // The sheet over the key window's bounds; either date may be none.
    VornDatePicker(std::optional<Date> currentDate, std::optional<Date> minDate);

    // Adds the sheet to the key window and slides the panel up.
    void show();
    // Slides the panel down, then removes the sheet. The sheet answers no more taps from then on.
    void dismiss();
    bool isDismissing() const { return dismissing_; }
    void setDate(Date date) { timePicker_->setDate(date); }
    void setMinDate(std::optional<Date> date) { timePicker_->setMinimumDate(date); }
    // Not retained: the owner clears it before it goes.
    void setDatePickerDelegate(VornDatePickerDelegate* delegate) { datePickerDelegate_ = delegate; }

    platform::View& contentView() const { return *contentView_; }
    platform::DatePicker& timePicker() const { return *timePicker_; }
    platform::SegmentedControl& chooseControl() const { return *chooseControl_; }
    platform::SegmentedControl& cancelControl() const { return *cancelControl_; }

  protected:
    // Choose: the delegate hears the picker's date, then the sheet goes.
    virtual void segmentAction();
    void segmentCancelAction() { dismiss(); }

  private:
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::DatePicker> timePicker_;
    std::shared_ptr<platform::SegmentedControl> chooseControl_;
    std::shared_ptr<platform::SegmentedControl> cancelControl_;
    VornDatePickerDelegate* datePickerDelegate_ = nullptr;
    bool dismissing_ = false;
};

class VornTimePicker : public VornDatePicker {
  public:
    VornTimePicker(std::optional<Date> currentDate, std::optional<Date> minDate);
    void setTimePickerDelegate(VornTimePickerDelegate* delegate) { timePickerDelegate_ = delegate; }

  protected:
    void segmentAction() override;

  private:
    VornTimePickerDelegate* timePickerDelegate_ = nullptr;
};

}  // namespace vorn
