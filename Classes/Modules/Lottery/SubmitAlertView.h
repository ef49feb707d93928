// The prize-claim dialog: over a dimmed window, a headline naming the prize, an instruction line and
// fields for the winner's name and mobile number, with "confirm" and "give up" buttons. It checks the
// fields itself and hands them to its delegate only when they are good; giving up needs a second
// confirmation. It bounces in and out, and moves up while a field is edited so the keyboard leaves the
// fields in sight. A dialog is used once: it removes itself from the window when it closes.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/OverlayDialog.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/Toolbar.h"

namespace vorn {

class SubmitAlertView;

// One of the dialog's buttons: its title. The dialog's two are fixed: confirm, then give up.
struct SubmitAlertItem {
    std::string title;
};

class SubmitAlertViewDelegate {
  public:
    virtual ~SubmitAlertViewDelegate() = default;
    // The fields are good: {"name": ..., "mobile": ...}, both as typed.
    virtual void submitAlertViewConfirm(SubmitAlertView& /*alertView*/,
                                        const platform::Dictionary& /*info*/) {}
    // The winner confirmed giving the prize up.
    virtual void submitAlertViewCancel(SubmitAlertView& /*alertView*/) {}
};

class SubmitAlertView : public platform::View,
                        public platform::OverlayDialog,
                        public platform::TextInputDelegate,
                        public platform::AlertViewDelegate {
  public:
    static constexpr int kConfirmTag = 100;
    static constexpr int kCancelTag = 101;
    static constexpr double kPanelWidth = 300;
    static constexpr double kKeyboardLift = 75;

    // Takes the size of the key window and lays itself out on it. `title` is the instruction line and
    // `message` the headline; either may be none. The delegate is not owned.
    static std::shared_ptr<SubmitAlertView> create(std::optional<std::string> title,
                                                   std::optional<std::string> message,
                                                   SubmitAlertViewDelegate* delegate);

    SubmitAlertView(std::optional<std::string> title, std::optional<std::string> message,
                    SubmitAlertViewDelegate* delegate);

    std::string_view kind() const override { return "SubmitAlertView"; }

    // Lays out again and bounces in.
    void show();
    // Bounces out when animated, then tears down; at once otherwise.
    void dismissAnimated(bool animated);

    void setDelegate(SubmitAlertViewDelegate* delegate) { delegate_ = delegate; }
    const std::optional<std::string>& title() const { return title_; }
    const std::optional<std::string>& message() const { return message_; }
    // The buttons' records, confirm first.
    const std::array<SubmitAlertItem, 2>& items() const { return items_; }

    platform::View& containerView() { return *containerView_; }
    platform::TextField& nameField() { return *nameField_; }
    platform::TextField& mobileField() { return *mobileField_; }
    platform::Label* messageLabel() { return messageLabel_.get(); }
    platform::Label* titleLabel() { return titleLabel_.get(); }
    platform::Button& confirmButton() { return *confirmButton_; }
    platform::Button& cancelButton() { return *cancelButton_; }
    // Confirm, then give up.
    std::vector<platform::Button*> dialogButtons() override {
        return {confirmButton_.get(), cancelButton_.get()};
    }
    platform::Button& doneButton() { return *keyboardBar_->buttons().front(); }
    double containerViewY() const { return containerViewY_; }
    double preferredHeight() const;

    // --- Its fields and its confirmation alert ------------------------------------------------------
    bool shouldBeginEditing(platform::TextInput& input) override;
    bool shouldReturn(platform::TextInput& input) override;
    void clickedButtonAtIndex(platform::AlertView& alert, int index) override;

  private:
    void setup();
    void setupContainerView();
    void updateMessageLabel();
    void updateTitleLabel();
    void initLineView();
    void initTextFieldArea();
    void validateLayout();
    double heightForMessageLabel() const;
    double heightForTitleLabel() const;
    void buttonAction(int tag);
    void doneButtonAction();
    void changeDialogLocation();
    void movePanel(double distance);
    void teardown();
    static std::shared_ptr<platform::TextField> makeField(const std::string& placeholder);
    static std::shared_ptr<platform::View> makeFieldFrame();

    std::optional<std::string> title_;
    std::array<SubmitAlertItem, 2> items_;
    std::optional<std::string> message_;
    SubmitAlertViewDelegate* delegate_;
    std::shared_ptr<platform::View> backGroundView_;
    std::shared_ptr<platform::View> containerView_;
    std::shared_ptr<platform::View> topView_;
    std::shared_ptr<platform::Label> messageLabel_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::View> nameView_;
    std::shared_ptr<platform::View> mobileView_;
    std::shared_ptr<platform::TextField> nameField_;
    std::shared_ptr<platform::TextField> mobileField_;
    std::shared_ptr<platform::View> lineView_;
    std::shared_ptr<platform::Button> confirmButton_;
    std::shared_ptr<platform::Button> cancelButton_;
    std::shared_ptr<platform::View> buttonSeparator_;
    std::shared_ptr<platform::Toolbar> keyboardBar_;
    std::shared_ptr<platform::AlertView> giveUpAlert_;
    double containerViewY_ = 0;
    bool nameClick_ = false;
    bool mobileClick_ = false;
};

}  // namespace vorn
