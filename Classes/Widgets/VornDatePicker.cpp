/*
 * Builds the sheet with its panel parked below the window, then moves that panel by animating its
 * frame. show() brings it up, and both taps end in dismiss(), which brings it down and removes the
 * sheet once the animation ends. The choose tap goes through the virtual segmentAction(), so the
 * time picker reuses the layout and changes just the picker's mode and the delegate that hears the
 * result. The sheet must be held by a shared_ptr before show() or dismiss(), as both call
 * shared_from_this().
 */
#include "Classes/Widgets/VornDatePicker.h"

#include <utility>

#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace vorn {

using platform::Rect;

namespace {

// With no key window the main screen's bounds stand in, so the sheet still gets a size.
Rect keyWindowBounds() {
    const auto& window = platform::Application::shared().keyWindow();
    return window ? window->bounds() : platform::Screen::main().bounds();
}

std::shared_ptr<platform::SegmentedControl> oneSegment(std::string_view key, const Rect& frame) {
    auto control = std::make_shared<platform::SegmentedControl>(
        std::vector<std::string>{MultiLanguageManager::shareMultiLanguageManager().getStringByKey(key)},
        frame);
    control->setStyle(platform::SegmentedControlStyle::Bar);
    control->setMomentary(true);
    return control;
}

}  // namespace

VornDatePicker::VornDatePicker(std::optional<Date> currentDate, std::optional<Date> minDate)
    : View(keyWindowBounds()) {
    const double width = bounds().width();
    const double height = bounds().height();
    setBackgroundColor(platform::Color::clear());
    auto dim = std::make_shared<platform::View>(bounds());
    dim->setBackgroundColor(platform::Color::black());
    dim->setAlpha(0.7);
    addSubview(dim);
    // Starts out of sight: in a 480-point window the panel's top is at 700, and show() moves it to
    // 260.
    contentView_ =
        std::make_shared<platform::View>(Rect(0, height + kPanelHeight, kPanelWidth, kPanelHeight));
    contentView_->setBackgroundColor(platform::Color::white());
    addSubview(contentView_);
    timePicker_ = std::make_shared<platform::DatePicker>(Rect(0, 50, width, height));
    timePicker_->setDatePickerMode(platform::DatePickerMode::Date);
    timePicker_->setMinimumDate(minDate);
    if (currentDate) {
        timePicker_->setDate(*currentDate);
    }
    contentView_->addSubview(timePicker_);
    chooseControl_ = oneSegment("CHOOSE_STRING", Rect(250, 10, 50, 30));
    chooseControl_->addTarget(this, platform::ControlEvent::ValueChanged, [this](platform::Control&) {
        if (!dismissing_) {  // a second tap while it slides out chose nothing new
            segmentAction();
        }
    });
    contentView_->addSubview(chooseControl_);
    cancelControl_ = oneSegment("CANCEL_STRING", Rect(20, 10, 50, 30));
    cancelControl_->addTarget(this, platform::ControlEvent::ValueChanged,
                              [this](platform::Control&) { segmentCancelAction(); });
    contentView_->addSubview(cancelControl_);
}

void VornDatePicker::show() {
    if (const auto& window = platform::Application::shared().keyWindow()) {
        window->addSubview(shared_from_this());
    }
    const double height = bounds().height();
    platform::Animation::animate(platform::Duration(kShowSeconds), [this, height] {
        const Rect frame = contentView_->frame();
        contentView_->setFrame(Rect(frame.x(), height - kPanelHeight, frame.width(), frame.height()));
    });
}

void VornDatePicker::dismiss() {
    // The first call sets the flag and nothing clears it, so a second tap on cancel starts no
    // second animation, and a sheet serves for one showing.
    if (std::exchange(dismissing_, true)) {
        return;
    }
    const double height = bounds().height();
    // The completion block holds this reference, keeping the sheet alive until it has left its
    // superview.
    auto self = shared_from_this();
    platform::Animation::animate(
        platform::Duration(kDismissSeconds),
        [this, height] {
            const Rect frame = contentView_->frame();
            contentView_->setFrame(Rect(frame.x(), height + kPanelHeight, frame.width(), frame.height()));
        },
        [self](bool) { self->removeFromSuperview(); });
}

void VornDatePicker::segmentAction() {
    if (datePickerDelegate_ != nullptr) {
        datePickerDelegate_->didSelected(*timePicker_, timePicker_->date());
    }
    dismiss();
}

VornTimePicker::VornTimePicker(std::optional<Date> currentDate, std::optional<Date> minDate)
    : VornDatePicker(currentDate, minDate) {
    // Runs after the base constructor, which has set the date mode, and so replaces it.
    timePicker().setDatePickerMode(platform::DatePickerMode::Time);
}

// Replaces the base action without calling it, so a delegate set through setDatePickerDelegate()
// hears nothing from a time picker.
void VornTimePicker::segmentAction() {
    if (timePickerDelegate_ != nullptr) {
        timePickerDelegate_->didSelected(timePicker(), timePicker().date());
    }
    dismiss();
}

}  // namespace vorn
