/*
 * Lays the titles out in one list, remembers where the destructive and cancel buttons fell, and
 * passes taps and dismissals on to the delegate, if there is one.
 */
#include "Platform/UI/ActionSheet.h"

#include "Platform/UI/Window.h"

namespace vorn::platform {

ActionSheet::ActionSheet(std::string title, ActionSheetDelegate* delegate, std::string cancelButtonTitle,
                         std::string destructiveButtonTitle, std::vector<std::string> otherButtonTitles)
    : ChoicePanel(std::move(title), {}), delegate_(delegate) {
    std::vector<std::string> titles;
    if (!destructiveButtonTitle.empty()) {
        destructiveIndex_ = 0;
        titles.push_back(std::move(destructiveButtonTitle));
    }
    for (std::string& other : otherButtonTitles) {
        titles.push_back(std::move(other));
    }
    if (!cancelButtonTitle.empty()) {
        // Taken before the push, the size is the index the cancel title gets: 3 after a
        // destructive title and two others, 2 without the destructive one. With no cancel title it
        // stays -1.
        cancelIndex_ = static_cast<int>(titles.size());
        titles.push_back(std::move(cancelButtonTitle));
    }
    setButtonTitles(std::move(titles));
}

void ActionSheet::showInView(View* view) {
    present(view != nullptr ? view->window() : nullptr);
}

void ActionSheet::clicked(int index) {
    if (delegate_ != nullptr) {
        delegate_->clickedButtonAtIndex(*this, index);
    }
}

void ActionSheet::dismissed(int index) {
    if (delegate_ != nullptr) {
        delegate_->didDismissWithButtonIndex(*this, index);
    }
}

}  // namespace vorn::platform
