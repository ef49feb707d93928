// Password retrieval and password change, opened from the member screen.
#include <gtest/gtest.h>

#include "Classes/Modules/Member/VornMemberBaseChangePasswordViewController.h"
#include "Classes/Modules/Member/VornMemberBaseForgetPasswordViewController.h"
#include "tests/Modules/Member/MemberTest.h"

namespace vorn::testing {
namespace {

using member::MemberLayout1ViewController;
using member::VornMemberBaseChangePasswordViewController;
using member::VornMemberBaseForgetPasswordViewController;

// Fixture for the two password screens. They are reached through the buttons of the member screen,
// so they get their tab information from it and have it to return to.
class PasswordScreensTest : public MemberTest {
  protected:
    // Taps the member screen's button with this tag and gives back the screen that came up. The
    // result is null when another type of screen is on top, so callers assert it first. The
    // pointer does not own the screen and must not be used once that screen has closed.
    template <typename Screen>
    Screen* openFromMember(int tag) {
        member_ = showMemberTab();
        member_->buttonAction(tag);
        advance(1);
        return dynamic_cast<Screen*>(topScreen());
    }

    // Kept so that a test can check that closing a password screen leads back to this very member
    // screen.
    std::shared_ptr<MemberLayout1ViewController> member_;
};

TEST_F(PasswordScreensTest, RetrievalSendsTheAddressAsTypedAndClosesOnSuccess) {
    serve(member::kRetrievePasswordAction, {{"status", 1}});
    auto* screen = openFromMember<VornMemberBaseForgetPasswordViewController>(
        MemberLayout1ViewController::kForgotPasswordTag);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title(), "会员中心");
    EXPECT_EQ(screen->label1().text(), "CIRCLE_FORGOT_PASSWORD_INPUT_EMAIL_TIPS");
    // The button hangs 15 below the bottom edge of the second label, so it moves with the label's
    // height.
    EXPECT_EQ(screen->sureButton().frame().y(), screen->label2().frame().maxY() + 15);

    // The leading blank alone makes this address fail, as nothing is trimmed before the format
    // check.
    screen->emailTextField().setText(" demo@tea.cn");
    screen->sureButtonAction();
    EXPECT_EQ(alertShown().first, "CIRCLE_REGISTER_EMAIL_FORMAT_TIPS");
    screen->emailTextField().setText("first.last@tea");  // a dot before the "@" is enough
    screen->sureButtonAction();
    // Read before settle(), while the request is still under way; afterwards the text has changed
    // to the result.
    EXPECT_EQ(hudOf(*screen), "SUBMITING_STRING");
    settle();
    // The address refused by the format check sent no request, so the accepted one is at index 0.
    EXPECT_EQ(requestsOf(member::kRetrievePasswordAction).at(0).queryValue("email"), "first.last@tea");
    EXPECT_EQ(hudOf(*screen), "SUBMIT_SUCCESS");
    EXPECT_EQ(screen->emailTextField().text(), "");
    advance(1);
    EXPECT_EQ(topScreen(), member_.get());
}

TEST_F(PasswordScreensTest, ARefusedRetrievalShowsTheReasonOrTheFailureText) {
    auto* screen = openFromMember<VornMemberBaseForgetPasswordViewController>(
        MemberLayout1ViewController::kForgotPasswordTag);
    ASSERT_NE(screen, nullptr);
    screen->emailTextField().setText("a@b.cn");
    // A reply of nullopt stands for a request that fails, while the empty object is an answer
    // without a status. Both end in SUBMIT_FAIL, as does a blank reason; a reason with text is
    // shown as the server wrote it.
    const std::vector<std::pair<std::optional<Dictionary>, std::string>> cases = {
        {Dictionary{{"status", 0}, {"reason", "该邮箱未注册"}}, "该邮箱未注册"},
        {Dictionary{{"status", 0}, {"reason", ""}}, "SUBMIT_FAIL"},
        {Dictionary::object(), "SUBMIT_FAIL"},
        {std::nullopt, "SUBMIT_FAIL"},
    };
    for (const auto& [reply, shown] : cases) {
        SCOPED_TRACE(shown);
        if (reply) {
            serve(member::kRetrievePasswordAction, *reply);
        } else {
            fail(member::kRetrievePasswordAction);
        }
        // The same screen submits in each round, so a failure must also release it for another
        // attempt.
        screen->sureButtonAction();
        settle();
        EXPECT_EQ(hudOf(*screen), shown);
        EXPECT_EQ(screen->emailTextField().text(), "a@b.cn");
    }
    // A refusal leaves the screen open, unlike a success, which closes it.
    EXPECT_EQ(topScreen(), screen);
}

TEST_F(PasswordScreensTest, AChangedPasswordGoesWithTheTabAndMemberAndIsWhatTheLoginRefills) {
    // The member id and the old password are in the session before the screen opens: the id goes
    // with the request, and the stored password is what a success must replace.
    session().setLogin(std::string("demo"), std::string("5001"), std::string("tea123456"), true);
    serve(member::kChangePasswordAction, {{"status", 1}});
    auto* screen = openFromMember<VornMemberBaseChangePasswordViewController>(
        MemberLayout1ViewController::kChangePasswordTag);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->caption(1).text(), "CIRCLE_MODIFY_PASSWORD_NEW_TITLE");

    // With three empty fields, the old password is the first one complained about.
    screen->submitButtonAction();
    EXPECT_EQ(alertShown().first, "CIRCLE_CHANGE_PASSWORD_OLD_EMPTY_TIPS");
    screen->oldPasswordTextField().setText("tea123456");
    screen->newPasswordTextField().setText("oolong88");
    screen->confirmPasswordTextField().setText("oolong88");
    screen->submitButtonAction();
    screen->submitButtonAction();  // in flight: nothing more is sent
    EXPECT_EQ(hudOf(*screen), "SUBMITING_STRING");
    settle();
    // Two taps have led to one request, which shows that the second was ignored and not queued.
    ASSERT_EQ(requestsOf(member::kChangePasswordAction).size(), 1u);
    const RecordedRequest sent = requestsOf(member::kChangePasswordAction).at(0);
    // The tab id was handed on by the member screen that opened this one.
    EXPECT_EQ(sent.queryValue("customizeTabId"), kMemberTabId);
    EXPECT_EQ(sent.queryValue("oldPassword"), "tea123456");
    EXPECT_EQ(sent.queryValue("newPassword"), "oolong88");
    EXPECT_EQ(sent.queryValue("memberId"), "5001");
    EXPECT_EQ(sent.queryValue("appId"), "1001");
    EXPECT_EQ(hudOf(*screen), "MODIFY_SUCCESS");
    // The session takes the new password on success. Left at the old one, the login form would
    // refill a password the server no longer accepts.
    EXPECT_EQ(session().getCurrentUserPassword(), "oolong88");
    advance(1);
    EXPECT_EQ(topScreen(), member_.get());
}

TEST_F(PasswordScreensTest, ARefusedChangeKeepsTheEntriesAndTheStoredPassword) {
    session().setLogin(std::string("demo"), std::string("5001"), std::string("tea123456"), true);
    auto* screen = openFromMember<VornMemberBaseChangePasswordViewController>(
        MemberLayout1ViewController::kChangePasswordTag);
    ASSERT_NE(screen, nullptr);
    // This differs from the password in the session, yet the change is still submitted: the server
    // judges the old password, and its reason is what the user sees.
    screen->oldPasswordTextField().setText("wrong1");
    screen->newPasswordTextField().setText("oolong88");
    screen->confirmPasswordTextField().setText("oolong88");
    // A server reason is shown as it stands. A refusal without a reason and a failed request both
    // give MODIFY_FAIL.
    const std::vector<std::pair<std::optional<Dictionary>, std::string>> cases = {
        {Dictionary{{"status", 0}, {"reason", "原密码不正确"}}, "原密码不正确"},
        {Dictionary{{"status", 0}}, "MODIFY_FAIL"},
        {std::nullopt, "MODIFY_FAIL"},
    };
    for (const auto& [reply, shown] : cases) {
        SCOPED_TRACE(shown);
        if (reply) {
            serve(member::kChangePasswordAction, *reply);
        } else {
            fail(member::kChangePasswordAction);
        }
        screen->submitButtonAction();
        settle();
        EXPECT_EQ(hudOf(*screen), shown);
    }
    // After three failures the session still has the old password, and the typed one remains in
    // its field for another try.
    EXPECT_EQ(session().getCurrentUserPassword(), "tea123456");
    EXPECT_EQ(screen->newPasswordTextField().text(), "oolong88");
    EXPECT_EQ(topScreen(), screen);
}

}  // namespace
}  // namespace vorn::testing
