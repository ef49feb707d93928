// A date ("yyyy-MM-dd") or time ("HH:mm") field. A tap prepares a new sheet, set to the value shown when
// there is one, and hands it to the form screen, which shows it and writes the picked value back.
#pragma once

#include <memory>

#include "Classes/Modules/FlexiForm/VornFlexiFormBaseView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormDelegate.h"
#include "Classes/Widgets/VornDatePicker.h"
#include "Platform/UI/Button.h"

namespace vorn::form {

class VornFlexiFormDateView final : public VornFlexiFormBaseView {
  public:
    static constexpr double kBoxHeight = 40;

    // `pickMode` "date" picks a day; any other text a time of day.
    static std::shared_ptr<VornFlexiFormDateView> create(const Dictionary& record, std::int32_t titlePosition,
                                                         std::string_view pickMode);
    VornFlexiFormDateView(std::int32_t titlePosition, std::int64_t pickMode)
        : VornFlexiFormBaseView(titlePosition), pickMode_(pickMode) {}
    ~VornFlexiFormDateView() override;

    void configureSendValue() override { sendValue_ = dateLabel_->text(); }
    void resetView() override;
    void setDelegate(VornFlexiFormDateViewDelegate* delegate) { delegate_ = delegate; }

    // 1 a day, 0 a time.
    std::int64_t pickMode() const { return pickMode_; }
    // The pattern of the value: "yyyy-MM-dd" or "HH:mm".
    std::string_view valueFormat() const;
    platform::Label& dateLabel() const { return *dateLabel_; }
    platform::Button& pickButton() const { return *pickButton_; }
    // The sheet prepared by the last tap.
    const std::shared_ptr<VornDatePicker>& preparedSheet() const {
        return pickMode_ == 1 ? datePicker_ : timePicker_;
    }
    void pickButtonAction();

  private:
    void createViews();

    std::int64_t pickMode_;
    std::shared_ptr<platform::Label> dateLabel_;
    std::shared_ptr<platform::Button> pickButton_;
    std::shared_ptr<VornDatePicker> datePicker_;
    std::shared_ptr<VornDatePicker> timePicker_;
    VornFlexiFormDateViewDelegate* delegate_ = nullptr;
};

}  // namespace vorn::form
