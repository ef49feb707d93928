// Password retrieval: the member gives the e-mail address of the account and the server sends the
// password there. A checked address goes to the server; success empties the field and closes the screen.
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextInput.h"

namespace vorn::member {

class VornMemberBaseForgetPasswordViewController : public VornBaseViewController,
                                                   private platform::TextInputDelegate {
  public:
    static constexpr int kEmailFieldTag = 401;

    VornMemberBaseForgetPasswordViewController() = default;
    ~VornMemberBaseForgetPasswordViewController() override;

    // The checks, then the request; nothing happens while one is on its way.
    void sureButtonAction();
    void sumbit(const std::string& email);
    void doneButtonAction();

    platform::Label& label1() const { return *label1_; }
    platform::Label& label2() const { return *label2_; }
    platform::TextField& emailTextField() const { return *emailTextField_; }
    platform::Button& sureButton() const { return *sureButton_; }

    void loadView() override;
    void viewDidLoad() override;

  private:
    void initViews();
    void didAnswer(const platform::Dictionary& reply);
    bool shouldReturn(platform::TextInput& input) override;

    bool sending_ = false;
    std::shared_ptr<platform::Label> label1_;
    std::shared_ptr<platform::View> emailView_;
    std::shared_ptr<platform::TextField> emailTextField_;
    std::shared_ptr<platform::Label> label2_;
    std::shared_ptr<platform::Button> sureButton_;
};

}  // namespace vorn::member
