/*
 * Shows a date or time in a tappable box and prepares a picker sheet for each tap. The mode is
 * fixed at creation and decides the icon, the text pattern and which of the two sheet pointers is
 * used. The label holds the field's state: a tap reads it to preset the sheet, and
 * configureSendValue copies it into the send value, so it must run again after the label's text
 * changes.
 */
#include "Classes/Modules/FlexiForm/VornFlexiFormDateView.h"

#include "Classes/Screens/SkinPictures.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/ImageView.h"

namespace vorn::form {

std::shared_ptr<VornFlexiFormDateView> VornFlexiFormDateView::create(const Dictionary& record,
                                                                     std::int32_t titlePosition,
                                                                     std::string_view pickMode) {
    auto view = std::make_shared<VornFlexiFormDateView>(titlePosition, pickMode == "date" ? 1 : 0);
    view->configureTitle(record);
    view->createViews();
    return view;
}

VornFlexiFormDateView::~VornFlexiFormDateView() {
    // The sheets are shared with whoever received them and can outlive this view, so their
    // delegates are cut here. A time sheet has a second delegate of its own, and the cast yields
    // null when no time sheet was made.
    for (const auto& sheet : {datePicker_, timePicker_}) {
        if (sheet) {
            sheet->setDatePickerDelegate(nullptr);
        }
    }
    if (auto* time = dynamic_cast<VornTimePicker*>(timePicker_.get())) {
        time->setTimePickerDelegate(nullptr);
    }
}

std::string_view VornFlexiFormDateView::valueFormat() const {
    return pickMode_ == 1 ? "yyyy-MM-dd" : "HH:mm";
}

void VornFlexiFormDateView::createViews() {
    const platform::Rect area = inputFrame(kBoxHeight);
    auto box = std::make_shared<platform::View>(area);
    styleInputBox(*box, 0.3, 3);
    // With a box 230 wide the text ends at 192 and the icon starts at 195, so the two never
    // overlap.
    dateLabel_ = std::make_shared<platform::Label>(platform::Rect{8, 0, area.width() - 46, kBoxHeight});
    dateLabel_->setFont(platform::Font::systemFont(14));
    dateLabel_->setTextColor(darkGrey());
    auto icon = std::make_shared<platform::ImageView>(platform::Rect{area.width() - 35, 5, 30, 30});
    icon->setImage(screens::skinImage(pickMode_ == 1 ? "flexi-date.png" : "flexi-time.png"));
    pickButton_ = std::make_shared<platform::Button>(platform::ButtonType::Custom,
                                                     platform::Rect{0, 0, area.width(), kBoxHeight});
    pickButton_->setShowsTouchWhenHighlighted(true);
    pickButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { pickButtonAction(); });
    box->addSubview(dateLabel_);
    box->addSubview(icon);
    // Added last and as large as the box, so that a tap on the text or the icon also reaches the
    // button.
    box->addSubview(pickButton_);
    addSubview(box);
    setHeight(heightForInput(kBoxHeight));
}

void VornFlexiFormDateView::pickButtonAction() {
    std::shared_ptr<VornDatePicker> sheet;
    if (pickMode_ == 1) {
        // The earlier sheet is detached before it is replaced, so that it can no longer report a
        // pick for this field.
        if (datePicker_) {
            datePicker_->setDatePickerDelegate(nullptr);
        }
        datePicker_ = std::make_shared<VornDatePicker>(std::nullopt, std::nullopt);
        sheet = datePicker_;
    } else {
        if (auto* earlier = dynamic_cast<VornTimePicker*>(timePicker_.get())) {
            earlier->setTimePickerDelegate(nullptr);
        }
        const Date now = platform::RunLoop::main().clock().wallNow();
        timePicker_ = std::make_shared<VornTimePicker>(now, std::nullopt);
        // The current time is only the starting point; a value already shown replaces it below.
        timePicker_->setDate(now);
        sheet = timePicker_;
    }
    const std::string& shown = dateLabel_->text();
    if (!platform::isBlank(shown)) {
        // A text that does not fit the pattern is ignored and the sheet keeps its starting date.
        // In time mode "08:30" is read as a time of day.
        if (const auto date = platform::parseDate(shown, valueFormat())) {
            sheet->setDate(*date);
        }
    }
    if (delegate_ != nullptr) {
        delegate_->vornFlexiFormDateView(*this, sheet);
    }
}

void VornFlexiFormDateView::resetView() {
    // The label is cleared first because the send value is copied from it; the result is an empty
    // text, which still counts as no value.
    dateLabel_->setText("");
    configureSendValue();
}

}  // namespace vorn::form
