// A screen for picking a date or a time: the platform's picker, a label that shows the picked value
// ("yyyy-MM-dd" or "HH:mm") and sure and cancel buttons that it reports to its delegate. In date mode
// the choice runs from now to `maxYears` years of 360 days ahead (five such years when none is set).
#pragma once

#include <cstdint>
#include <memory>

#include "Platform/UI/Button.h"
#include "Platform/UI/DatePicker.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ViewController.h"

namespace vorn {

class PickerForDateDelegate {
  public:
    virtual ~PickerForDateDelegate() = default;
    virtual void PickerForDateSureEvent() {}
    virtual void PickerForDateCancelEvent() {}
};

class PickerForDate : public platform::ViewController {
  public:
    static constexpr std::int64_t kDateMode = 1;
    static constexpr double kSecondsPerYear = 31104000;  // 360 days
    static constexpr double kSecondsWithoutYears = 155520000;

    // Set before the view loads.
    void setPickerMode(std::int64_t mode) { pickerMode_ = mode; }
    void setMaxYears(std::int32_t years) { maxYears_ = years; }
    void setDelegate(PickerForDateDelegate* delegate) { delegate_ = delegate; }

    platform::DatePicker& pickerDate() const { return *pickerDate_; }
    platform::Label& labelTop() const { return *labelTop_; }
    platform::Button& btnSure() const { return *btnSure_; }
    platform::Button& btnCancel() const { return *btnCancel_; }

    // A 2-point black border.
    static void setItemBorder(platform::View& view);

  protected:
    void loadView() override;
    void viewDidLoad() override;

  private:
    void showPickedValue();

    std::int64_t pickerMode_ = kDateMode;
    std::int32_t maxYears_ = 0;
    PickerForDateDelegate* delegate_ = nullptr;
    std::shared_ptr<platform::Label> labelTop_;
    std::shared_ptr<platform::Label> labelButtom_;
    std::shared_ptr<platform::Label> labelCanvas_;
    std::shared_ptr<platform::Button> btnSure_;
    std::shared_ptr<platform::Button> btnCancel_;
    std::shared_ptr<platform::DatePicker> pickerDate_;
};

}  // namespace vorn
