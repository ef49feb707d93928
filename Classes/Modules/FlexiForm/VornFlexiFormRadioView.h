// One choice among the options of a field. Up to three options stand side by side in a box, the first
// chosen from the start; four or more are offered by a sheet from one button, with nothing chosen until
// the user picks. Options are known by their position, so repeated texts and long lists behave.
#pragma once

#include <memory>
#include <vector>

#include "Classes/Modules/FlexiForm/VornFlexiFormBaseView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormDelegate.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"

namespace vorn::form {

class VornFlexiFormRadioView final : public VornFlexiFormBaseView, private platform::ActionSheetDelegate {
  public:
    static constexpr double kBoxHeight = 40;
    // From this many options on, the choice is made in a sheet.
    static constexpr std::size_t kSheetOptionCount = 4;
    static constexpr int kOptionTagBase = 777;

    static std::shared_ptr<VornFlexiFormRadioView> create(const Dictionary& record,
                                                          std::int32_t titlePosition);
    explicit VornFlexiFormRadioView(std::int32_t titlePosition) : VornFlexiFormBaseView(titlePosition) {}
    // A sheet still on display outlives the field: it no longer reports to it.
    ~VornFlexiFormRadioView() override;

    void configureSendValue() override { sendValue_ = selectValue_; }
    void resetView() override;
    void setDelegate(VornFlexiFormRadioViewDelegate* delegate) { delegate_ = delegate; }

    bool isListForm() const { return valueList_.size() >= kSheetOptionCount; }
    const std::optional<std::string>& selectValue() const { return selectValue_; }
    // The inline options' buttons in option order, or the one list button.
    const std::vector<std::shared_ptr<platform::Button>>& optionButtons() const { return optionButtons_; }
    platform::Button* selectButton() const { return selectButton_; }
    // The sheet of the list form while it shows.
    platform::ActionSheet* sheet() const { return sheet_.get(); }

  private:
    void createViews();
    void createInlineOptions();
    void createListButton();
    void chooseInline(std::size_t index);
    void optionTapped(std::size_t index);
    void listButtonTapped();
    void clickedButtonAtIndex(platform::ActionSheet& sheet, int index) override;

    std::optional<std::string> selectValue_;
    std::shared_ptr<platform::View> containView_;
    std::vector<std::shared_ptr<platform::Button>> optionButtons_;
    platform::Button* selectButton_ = nullptr;
    std::shared_ptr<platform::ActionSheet> sheet_;
    VornFlexiFormRadioViewDelegate* delegate_ = nullptr;
};

}  // namespace vorn::form
