/*
 * Builds a picker screen in code and keeps its top label in step with the picker. `loadView` makes
 * the parts; `viewDidLoad` then wires the events and applies the mode and year limit, so both must
 * be set before the view loads. The delegate is told only that a button was tapped, and reads the
 * chosen value from `pickerDate()`.
 */
#include "Classes/Widgets/PickerForDate.h"

#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn {

using platform::Rect;

void PickerForDate::setItemBorder(platform::View& view) {
    view.setBorderColor(platform::Color::black());
    view.setBorderWidth(2);
}

void PickerForDate::loadView() {
    auto view = std::make_shared<platform::View>(Rect(0, 0, 300, 320));
    labelCanvas_ = std::make_shared<platform::Label>(Rect(0, 0, 300, 26));
    labelTop_ = std::make_shared<platform::Label>(Rect(10, 0, 280, 26));
    pickerDate_ = std::make_shared<platform::DatePicker>(Rect(0, 26, 300, platform::DatePicker::kHeight));
    labelButtom_ = std::make_shared<platform::Label>(Rect(0, 242, 300, 78));
    btnCancel_ = std::make_shared<platform::Button>(Rect(20, 262, 120, 40));
    btnCancel_->setTitle("取消");
    btnSure_ = std::make_shared<platform::Button>(Rect(160, 262, 120, 40));
    btnSure_->setTitle("确定");
    // The order sets what lies on top: the buttons' frames (262 to 302 down) fall within
    // `labelButtom_` (242 to 320), and `labelTop_` lies within `labelCanvas_`, so the larger label
    // goes in first.
    for (const std::shared_ptr<platform::View>& part : std::vector<std::shared_ptr<platform::View>>{
             labelCanvas_, labelTop_, pickerDate_, labelButtom_, btnCancel_, btnSure_}) {
        view->addSubview(part);
    }
    setView(view);
}

void PickerForDate::viewDidLoad() {
    pickerDate_->addTarget(this, platform::ControlEvent::ValueChanged,
                           [this](platform::Control&) { showPickedValue(); });
    btnSure_->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control&) {
        // The delegate is looked up at the tap, so it may be set or cleared after loading. It is a
        // raw pointer and not owned: clear it before the delegate goes away.
        if (delegate_ != nullptr) {
            delegate_->PickerForDateSureEvent();
        }
    });
    btnCancel_->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control&) {
        if (delegate_ != nullptr) {
            delegate_->PickerForDateCancelEvent();
        }
    });
    // Every mode other than `kDateMode` picks a time, with no limits set.
    if (pickerMode_ == kDateMode) {
        pickerDate_->setDatePickerMode(platform::DatePickerMode::Date);
        const auto now = platform::RunLoop::main().clock().wallNow();
        // A limit of 2 gives 2 × 31104000 = 62208000 seconds, which is 720 days ahead; 0 stands
        // for no limit set and gives 1800 days.
        const double ahead = maxYears_ != 0 ? maxYears_ * kSecondsPerYear : kSecondsWithoutYears;
        pickerDate_->setMinimumDate(now);
        pickerDate_->setMaximumDate(now + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                              std::chrono::duration<double>(ahead)));
    } else {
        pickerDate_->setDatePickerMode(platform::DatePickerMode::Time);
    }
    // Fills the label before the first change event, and only after the mode and limits are in
    // place, as they may affect the picker's date.
    showPickedValue();
    view()->setCornerRadius(5);
    view()->setBorderColor(platform::Color::white(0.83));
    view()->setBorderWidth(1.5);
    pickerDate_->setFrame(Rect(0, 26, view()->bounds().width(), platform::DatePicker::kHeight));
}

void PickerForDate::showPickedValue() {
    labelTop_->setText(
        platform::formatDate(pickerDate_->date(), pickerMode_ == kDateMode ? "yyyy-MM-dd" : "HH:mm"));
}

}  // namespace vorn
