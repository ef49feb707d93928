// Password change: the current password and the new one twice. The new password keeps to the login's
// length rule, and once the server took it, it is what the login form refills.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextInput.h"

namespace vorn::member {

class VornMemberBaseChangePasswordViewController : public VornBaseViewController,
                                                   private platform::TextInputDelegate {
  public:
    // The inputs carry tags, so that a person at the console can reach them.
    enum InputTag { kOldPasswordTag = 501, kNewPasswordTag = 502, kConfirmationTag = 503 };

    VornMemberBaseChangePasswordViewController() = default;
    ~VornMemberBaseChangePasswordViewController() override;

    // The checks, then the request; nothing happens while one is on its way.
    void submitButtonAction();
    void submit(const std::string& newPassword, const std::string& oldPassword);
    void doneButtonAction();

    platform::TextField& oldPasswordTextField() const { return *fields_[0]; }
    platform::TextField& newPasswordTextField() const { return *fields_[1]; }
    platform::TextField& confirmPasswordTextField() const { return *fields_[2]; }
    platform::Label& caption(std::size_t row) const { return *labels_.at(row); }
    platform::Button& saveButton() const { return *saveButton_; }

    void loadView() override;
    void viewDidLoad() override;

  private:
    static constexpr std::size_t kRows = 3;

    void initView();
    void didAnswer(const platform::Dictionary& reply, const std::string& newPassword);
    bool shouldReturn(platform::TextInput& input) override;

    bool sending_ = false;
    std::shared_ptr<platform::View> containView_;
    std::array<std::shared_ptr<platform::TextField>, kRows> fields_;
    std::array<std::shared_ptr<platform::Label>, kRows> labels_;
    std::shared_ptr<platform::Button> saveButton_;
};

}  // namespace vorn::member
