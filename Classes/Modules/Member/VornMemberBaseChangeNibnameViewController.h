// The nickname change: checked (not blank, at most 10 weighted units), stored on the server, kept in the
// session once the server took it, and announced by "uploadUserSurnameSuccess".
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextInput.h"

namespace vorn::member {

class VornMemberBaseChangeNibnameViewController : public VornBaseViewController,
                                                  private platform::TextInputDelegate {
  public:
    static constexpr int kNicknameFieldTag = 701;

    VornMemberBaseChangeNibnameViewController() = default;
    ~VornMemberBaseChangeNibnameViewController() override;

    // The nickname to start from, set by the opener before the screen loads.
    void setSurname(std::string surname) { surname_ = std::move(surname); }
    const std::string& surname() const { return surname_; }

    // The checks, then the request; nothing happens while one is on its way.
    void sureButtonAction();
    void updateUserInfo();
    void doneButtonAction();

    platform::TextField& nibnameTextField() const { return *nibnameTextField_; }
    platform::Button& sureButton() const { return *sureButton_; }
    platform::Label& label1() const { return *label1_; }

    void loadView() override;
    void viewDidLoad() override;

  private:
    void initView();
    void didAnswer(const platform::Dictionary& reply, const std::string& nickname);
    bool shouldReturn(platform::TextInput& input) override;

    std::string surname_;
    bool sending_ = false;
    std::shared_ptr<platform::Label> label1_;
    std::shared_ptr<platform::View> nibNameView_;
    std::shared_ptr<platform::TextField> nibnameTextField_;
    std::shared_ptr<platform::Button> sureButton_;
};

}  // namespace vorn::member
