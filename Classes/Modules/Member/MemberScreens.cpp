/*
 * Fills a screen registry with the nine member screens, each class paired with its name from the
 * shared constants. This is the one place in the module that needs the headers of all these
 * screens, since registration is a template over the concrete class.
 */
#include "Classes/Modules/Member/MemberScreens.h"

#include "Classes/Modules/Member/MemberLayout1ViewController.h"
#include "Classes/Modules/Member/MemberScreenNames.h"
#include "Classes/Modules/Member/User_FeedbackLayout1ViewController.h"
#include "Classes/Modules/Member/VornAgreeViewController.h"
#include "Classes/Modules/Member/VornMemberBaseChangeNibnameViewController.h"
#include "Classes/Modules/Member/VornMemberBaseChangePasswordViewController.h"
#include "Classes/Modules/Member/VornMemberBaseForgetPasswordViewController.h"
#include "Classes/Modules/Member/VornMemberBaseRegisterViewController.h"
#include "Classes/Modules/Member/VornMemberShareContentViewController.h"
#include "Classes/Modules/Member/VornMemberUserInfoViewController.h"
#include "Classes/Screens/ScreenFactory.h"

namespace vorn {

// The registry belongs to the caller and has to receive these entries before a member screen is
// looked up in it by name.
void registerMemberScreens(platform::ScreenRegistry& registry) {
    using namespace member;
    // Class and name are paired by hand: a swapped pair would still compile and put the wrong
    // screen behind a name.
    screens::registerScreen<MemberLayout1ViewController>(registry, kMemberScreen);
    screens::registerScreen<VornMemberBaseRegisterViewController>(registry, kRegisterScreen);
    screens::registerScreen<VornAgreeViewController>(registry, kAgreementScreen);
    screens::registerScreen<VornMemberBaseForgetPasswordViewController>(registry, kForgotPasswordScreen);
    screens::registerScreen<VornMemberBaseChangePasswordViewController>(registry, kChangePasswordScreen);
    screens::registerScreen<VornMemberUserInfoViewController>(registry, kUserInfoScreen);
    screens::registerScreen<VornMemberBaseChangeNibnameViewController>(registry, kNicknameScreen);
    screens::registerScreen<VornMemberShareContentViewController>(registry, kBenefitsScreen);
    screens::registerScreen<User_FeedbackLayout1ViewController>(registry, kFeedbackScreen);
}

}  // namespace vorn
