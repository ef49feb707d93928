// The member module's class names and server actions.
#pragma once

namespace vorn::member {

// Holds the strings that tie the member module to the outside: the class names its screens are
// registered under, and the action names its requests go to. The compiler cannot check either
// kind, so a misspelt one builds without complaint and only shows when a screen is looked up or a
// request is sent.
inline constexpr const char* kMemberScreen = "MemberLayout1ViewController";
inline constexpr const char* kRegisterScreen = "VornMemberBaseRegisterViewController";
inline constexpr const char* kAgreementScreen = "VornAgreeViewController";
inline constexpr const char* kForgotPasswordScreen = "VornMemberBaseForgetPasswordViewController";
inline constexpr const char* kChangePasswordScreen = "VornMemberBaseChangePasswordViewController";
inline constexpr const char* kUserInfoScreen = "VornMemberUserInfoViewController";
inline constexpr const char* kNicknameScreen = "VornMemberBaseChangeNibnameViewController";
inline constexpr const char* kBenefitsScreen = "VornMemberShareContentViewController";
inline constexpr const char* kFeedbackScreen = "User_FeedbackLayout1ViewController";

// Passed as the first argument of sendRequest, as the feedback and nickname screens do; the text
// has to match what the server answers to, letter for letter.
inline constexpr const char* kLoginAction = "tabs_memberLogin.action";
inline constexpr const char* kRegisterAction = "tabs_memberRegistration.action";
inline constexpr const char* kAgreementAction = "tabs_getWJAgreement.action";
inline constexpr const char* kRetrievePasswordAction = "tabs_memRetrievePwd.action";
inline constexpr const char* kChangePasswordAction = "tabs_changeMemberPwdForWJ.action";
inline constexpr const char* kMemberAction = "tabs_getMember.action";
inline constexpr const char* kUpdateMemberAction = "tabs_updateMember.action";
inline constexpr const char* kFeedbackAction = "tabs_addFeedback.action";

// The module's name in the project description.
inline constexpr const char* kMemberModule = "Member";

}  // namespace vorn::member
