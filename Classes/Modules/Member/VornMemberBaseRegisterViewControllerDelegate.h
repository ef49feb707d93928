// Told by the registration screen that a new member registered and is now logged in.
#pragma once

namespace vorn::member {

class VornMemberBaseRegisterViewController;

class VornMemberBaseRegisterViewControllerDelegate {
  public:
    virtual ~VornMemberBaseRegisterViewControllerDelegate() = default;
    virtual void registerViewControllerDidRegisterSuccess(VornMemberBaseRegisterViewController& screen) = 0;
};

}  // namespace vorn::member
