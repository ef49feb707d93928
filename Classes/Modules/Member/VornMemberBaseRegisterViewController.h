// Registration: a mobile number, a nickname, an e-mail address, a password twice and the agreement's
// tick, checked in a fixed order. A registered member is logged in with the mobile number as account;
// one second later the delegate (the member centre that opened the screen) is told and the screen
// closes. The agreement opens from its link.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Classes/Modules/Member/VornMemberBaseRegisterViewControllerDelegate.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextInput.h"

namespace vorn::member {

class VornMemberBaseRegisterViewController : public VornBaseViewController,
                                             private platform::TextInputDelegate {
  public:
    // The inputs carry tags, so that a person at the console can reach them.
    enum InputTag {
        kMobileTag = 301,
        kNicknameTag = 302,
        kEmailTag = 303,
        kPasswordTag = 304,
        kConfirmationTag = 305,
        kTickTag = 306,
        kAgreementTag = 307,
    };
    static constexpr double kReportDelay = 1.0;  // seconds between the success and the delegate's call

    VornMemberBaseRegisterViewController();
    ~VornMemberBaseRegisterViewController() override;

    const std::weak_ptr<VornMemberBaseRegisterViewControllerDelegate>& registerDelegate() const {
        return registerDelegate_;
    }
    void setRegisterDelegate(std::weak_ptr<VornMemberBaseRegisterViewControllerDelegate> delegate) {
        registerDelegate_ = std::move(delegate);
    }

    // The checks, then the registration; nothing happens while one is on its way.
    void submitButtonAction();
    void submit(const std::string& mobile, const std::string& nickname, const std::string& email,
                const std::string& password);
    // Tells the delegate and closes; without a delegate the screen stays.
    void registerSuccess();
    void agreeButtonAction();
    void tickButtonAction();
    void doneButtonAction();

    bool isRegistering() const { return registering_; }

    platform::TextField& mobileTextField() const { return *fields_[0]; }
    platform::TextField& usernameTextField() const { return *fields_[1]; }
    platform::TextField& emailTextField() const { return *fields_[2]; }
    platform::TextField& passwordTextField() const { return *fields_[3]; }
    platform::TextField& confirmPasswordTextField() const { return *fields_[4]; }
    platform::Label& rowLabel(std::size_t row) const { return *labels_.at(row); }
    platform::Button& tickButton() const { return *tickButton_; }
    platform::Button& submitButton() const { return *submitButton_; }
    platform::ScrollView& contentScrollView() const { return *contentScrollView_; }

    void loadView() override;
    void viewDidLoad() override;

  private:
    static constexpr std::size_t kRows = 5;

    void initView();
    void didRegister(const platform::Dictionary& reply, const std::string& mobile,
                     const std::string& nickname, const std::string& email, const std::string& password);

    void didBeginEditing(platform::TextInput& input) override;
    void didEndEditing(platform::TextInput& input) override;
    bool shouldReturn(platform::TextInput& input) override;

    std::weak_ptr<VornMemberBaseRegisterViewControllerDelegate> registerDelegate_;
    bool registering_ = false;
    std::shared_ptr<platform::ScrollView> contentScrollView_;
    std::shared_ptr<platform::View> containerView_;
    std::array<std::shared_ptr<platform::TextField>, kRows> fields_;
    std::array<std::shared_ptr<platform::Label>, kRows> labels_;
    std::shared_ptr<platform::Button> tickButton_;
    std::shared_ptr<platform::Button> agreeButton_;
    std::shared_ptr<platform::Button> submitButton_;
};

}  // namespace vorn::member
