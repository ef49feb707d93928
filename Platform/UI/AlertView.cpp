/*
 * Builds an alert's buttons and input fields and reports the chosen index to the delegate and the
 * handler. The full title list is kept here because each added button hands the whole list to the
 * base again. The delegate is a plain pointer, so it must outlive the alert or be replaced through
 * setDelegate.
 */
#include "Platform/UI/AlertView.h"

namespace vorn::platform {

AlertView::AlertView(std::string title, std::string message, AlertViewDelegate* delegate,
                     std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : ChoicePanel(std::move(title), std::move(message)),
      hasCancel_(!cancelButtonTitle.empty()),
      delegate_(delegate) {
    if (hasCancel_) {
        titles_.push_back(std::move(cancelButtonTitle));
    }
    for (std::string& other : otherButtonTitles) {
        titles_.push_back(std::move(other));
    }
    setButtonTitles(titles_);
}

int AlertView::addButtonWithTitle(std::string title) {
    titles_.push_back(std::move(title));
    setButtonTitles(titles_);
    // With a cancel button and one other already there, the new button gets index 2.
    return static_cast<int>(titles_.size()) - 1;
}

void AlertView::setAlertViewStyle(AlertViewStyle style) {
    style_ = style;
    // Fields are built anew even for the same style, so typed text is not carried over and
    // pointers from textFieldAtIndex should be fetched again.
    fields_.clear();
    const int count = style == AlertViewStyle::Default                 ? 0
                      : style == AlertViewStyle::LoginAndPasswordInput ? 2
                                                                       : 1;
    for (int index = 0; index < count; ++index) {
        auto field = std::make_shared<TextField>(Rect(0, 0, 250, 30));
        // Index 1 exists just for the login style, so its first field is readable and its second
        // hidden.
        field->setSecureTextEntry(style == AlertViewStyle::SecureTextInput || index == 1);
        fields_.push_back(std::move(field));
    }
}

TextField* AlertView::textFieldAtIndex(std::size_t index) const {
    return index < fields_.size() ? fields_[index].get() : nullptr;
}

void AlertView::show() {
    present(nullptr);
}

std::vector<std::shared_ptr<View>> AlertView::accessoryViews() const {
    return {fields_.begin(), fields_.end()};
}

void AlertView::clicked(int index) {
    if (delegate_ != nullptr) {
        delegate_->clickedButtonAtIndex(*this, index);
    }
    if (handler_) {
        handler_(*this, index);
    }
}

void AlertView::dismissed(int index) {
    if (delegate_ != nullptr) {
        delegate_->didDismissWithButtonIndex(*this, index);
    }
}

}  // namespace vorn::platform
