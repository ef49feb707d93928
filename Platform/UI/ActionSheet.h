// Action sheets: a title and a column of choices shown in a view. Indices run: the destructive
// button (if any) first, then the other buttons in order, then the cancel button (if any).
#pragma once

#include "Platform/UI/ChoicePanel.h"

namespace vorn::platform {

class ActionSheet;

class ActionSheetDelegate {
  public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet& /*sheet*/, int /*index*/) {}
    virtual void didDismissWithButtonIndex(ActionSheet& /*sheet*/, int /*index*/) {}
};

class ActionSheet final : public ChoicePanel {
  public:
    ActionSheet(std::string title, ActionSheetDelegate* delegate, std::string cancelButtonTitle,
                std::string destructiveButtonTitle, std::vector<std::string> otherButtonTitles = {});

    std::string_view kind() const override { return "ActionSheet"; }

    int cancelButtonIndex() const { return cancelIndex_; }
    int destructiveButtonIndex() const { return destructiveIndex_; }
    void setDelegate(ActionSheetDelegate* delegate) { delegate_ = delegate; }
    // Shown over `view`'s window (the key window when `view` is none or has none).
    void showInView(View* view);

  private:
    void clicked(int index) override;
    void dismissed(int index) override;

    ActionSheetDelegate* delegate_;
    int cancelIndex_ = -1;
    int destructiveIndex_ = -1;
};

}  // namespace vorn::platform
