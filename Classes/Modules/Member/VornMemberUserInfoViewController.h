// The member's personal information from the session: the mobile number and e-mail address, read-only,
// and the nickname, whose row opens the nickname change. A changed nickname shows here at once.
#pragma once

#include <array>
#include <memory>

#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::member {

class VornMemberUserInfoViewController : public VornBaseViewController {
  public:
    static constexpr int kNicknameRowTag = 601;

    VornMemberUserInfoViewController() = default;

    // Opens the nickname change, starting from the nickname shown.
    void buttonAction();

    platform::Label& mobileLabel() const { return *values_[0]; }
    platform::Label& emailLabel() const { return *values_[1]; }
    platform::Label& nibNameLabel() const { return *values_[2]; }
    platform::Label& caption(std::size_t row) const { return *captions_.at(row); }

    void loadView() override;
    void viewDidLoad() override;

  private:
    static constexpr std::size_t kRows = 3;

    void initView();

    std::shared_ptr<platform::View> containView_;
    std::array<std::shared_ptr<platform::Label>, kRows> captions_;
    std::array<std::shared_ptr<platform::Label>, kRows> values_;
    std::shared_ptr<platform::ImageView> arrowImageView1_;
    std::shared_ptr<platform::Button> nicknameRow_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::member
