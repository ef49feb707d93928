// The login form of the member screen, as the member tab and as the prompt other modules raise.
#include <gtest/gtest.h>

#include "Classes/Modules/Member/VornMemberBaseRegisterViewController.h"
#include "Classes/Screens/LoginGate.h"
#include "Classes/Screens/MemberGate.h"
#include "Classes/Screens/MemberLogin.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/UI/Touch.h"
#include "tests/Modules/Member/MemberTest.h"

namespace vorn::testing {
namespace {

using member::MemberLayout1ViewController;

// Drives the login form against a scripted test server and checks what is sent, what the session
// keeps and which part of the screen shows. The form is reached in two ways: as the root screen of
// the member tab, and presented over another screen when a gate finds no member. A case scripts
// the reply first, shows a screen, types and submits, then lets settle() bring the reply in before
// it looks at the result. The session is one shared object, so what a login writes there is also
// what the gates go by afterwards.
class LoginPromptTest : public MemberTest {
  protected:
    // The status is a number here and the id is text. Both count: a status of 1 without an id ends
    // as a failed login.
    static Dictionary loginReply() {
        return {{"status", 1},       {"id", "5001"},        {"mobilePhone", "13800001001"},
                {"surname", "茶友"}, {"email", "a@tea.cn"}, {"reason", ""}};
    }
    // Replaces what the fields held and submits nothing; the caller follows with
    // submitButtonAction() or a tap on the button.
    static void type(MemberLayout1ViewController& screen, const std::string& account,
                     const std::string& password) {
        screen.usernameTextField().setText(account);
        screen.passwordTextField().setText(password);
    }

    // A screen of another module, at the root of the window.
    void showCaller() {
        // raisedPrompt() looks for the prompt above the window's root screen, so a root has to be
        // in place before a gate is asked.
        registerScreen<VornBaseViewController>("CallerScreen");
        showScreen<VornBaseViewController>("CallerScreen");
    }

    // The member screen the login gate raised over the root screen, and its stack.
    member::MemberLayout1ViewController* raisedPrompt() const {
        // A null result means that nothing is presented, that it is another kind of controller, or
        // that the form is not at the bottom of the stack.
        auto* stack = dynamic_cast<VornUIPresentNavigationViewController*>(
            window_->rootViewController()->presentedViewController().get());
        // The front of the stack is read, not its top, so the form is still found when another
        // screen has been pushed over it. The pointer is borrowed from the stack and must not be
        // used once the presentation has closed.
        return stack ? dynamic_cast<MemberLayout1ViewController*>(stack->viewControllers().front().get())
                     : nullptr;
    }
};

TEST_F(LoginPromptTest, ALoginSendsTheFormAsTypedAndStartsTheSession) {
    serve(member::kLoginAction, loginReply());
    const auto screen = showMemberTab();
    EXPECT_EQ(screen->title(), "会员中心");
    EXPECT_FALSE(screen->loginView().isHidden());
    EXPECT_EQ(screen->usernameTextField().placeholder(), "CIRCLE_LOGIN_ACCOUNT_INPUT_TIPS");

    // The blanks around the account are there to show that it is not trimmed, neither in the
    // request nor in the session.
    type(*screen, " demo ", "tea123456");
    screen->submitButtonAction();
    EXPECT_EQ(hudOf(*screen), "VALIDATING");
    screen->submitButtonAction();  // a second tap while the first login is on its way does nothing
    settle();
    // Fatal, because at(0) below needs an entry.
    ASSERT_EQ(requestsOf(member::kLoginAction).size(), 1u);
    const RecordedRequest sent = requestsOf(member::kLoginAction).at(0);
    EXPECT_EQ(sent.queryValue("userName"), " demo ");
    EXPECT_EQ(sent.queryValue("password"), "tea123456");
    // The project id and the push token come from the fixture's set-up, not from the form.
    EXPECT_EQ(sent.queryValue("projectId"), "1001");
    EXPECT_EQ(sent.queryValue("token"), "tok");

    EXPECT_TRUE(session().isLogin());
    EXPECT_EQ(session().getCurrentUser(), " demo ");
    EXPECT_EQ(session().getCurrentMemberId(), "5001");
    EXPECT_EQ(session().getCurrentUserPassword(), "tea123456");
    EXPECT_EQ(session().getCurrentUserMobile(), "13800001001");
    EXPECT_EQ(session().getCurrentNibName(), "茶友");
    EXPECT_EQ(session().getCurrentEmail(), "a@tea.cn");
    EXPECT_TRUE(screen->loginView().isHidden());
    EXPECT_EQ(screen->nibNameLabel().text(), "茶友");
    // The password is a secret: never in the user defaults.
    EXPECT_TRUE(platform::isAbsent(VornLocalManager::sharedManager().getDataByKey("CURRENT_PASSWORD")));
}

TEST_F(LoginPromptTest, AFailedLoginSaysWhyAndLeavesTheSessionAlone) {
    struct Case {
        const char* what;
        std::optional<Dictionary> reply;  // none: the transfer fails
        std::string shown;
    };
    // Only the first reply has a reason worth showing. Two blanks count as no reason, and the "ok"
    // that comes with status 1 is not shown either, since the missing member id turns that reply
    // into a failure.
    const std::vector<Case> cases = {
        {"refused with a reason", Dictionary{{"status", 0}, {"reason", "密码错误"}}, "密码错误"},
        {"refused with a blank reason", Dictionary{{"status", "0"}, {"reason", "  "}}, "CIRCLE_LOGIN_FAIL"},
        {"refused without reason", Dictionary{{"status", 2}}, "CIRCLE_LOGIN_FAIL"},
        {"success without member id", Dictionary{{"status", 1}, {"reason", "ok"}}, "CIRCLE_LOGIN_FAIL"},
        {"empty reply", Dictionary::object(), "CIRCLE_LOGIN_FAIL"},
        {"transfer failed", std::nullopt, "CIRCLE_LOGIN_FAIL"},
    };
    // One screen goes through the whole table, so each round also shows that the failure before it
    // left the form usable.
    const auto screen = showMemberTab();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reply) {
            serve(member::kLoginAction, *c.reply);
        } else {
            fail(member::kLoginAction);
        }
        type(*screen, "demo", "tea123456");
        screen->submitButtonAction();
        settle();
        EXPECT_EQ(hudOf(*screen), c.shown);
        EXPECT_FALSE(session().isLogin());
        EXPECT_FALSE(session().getCurrentMemberId().has_value());
        EXPECT_EQ(screen->usernameTextField().text(), "demo");  // what was typed stays
        // A submit is ignored while a login is on its way. If that state outlived a failure, the
        // next round would send nothing.
        EXPECT_FALSE(screen->isLoggingIn());
    }
}

TEST_F(LoginPromptTest, AStatusTextOfOneIsASuccessAndAFailingCheckSendsNothing) {
    Dictionary reply = loginReply();
    // The status may arrive as text; "1" has to count like the number 1 in loginReply().
    reply["status"] = "1";
    serve(member::kLoginAction, reply);
    const auto screen = showMemberTab();
    // Five characters, one short of the least length, so the check stops the form before a request
    // is made.
    type(*screen, "demo", "12345");
    screen->submitButtonAction();
    EXPECT_EQ(alertShown(),
              std::make_pair(std::string("CIRCLR_LOGIN_PASSWORD_LENGTH_TIPS"), std::string("确定")));
    // Gives a request sent by mistake the time to reach the server; without the wait the empty
    // list would prove little.
    settle();
    EXPECT_TRUE(requestsOf(member::kLoginAction).empty());

    type(*screen, "demo", "123456");
    // Goes through the button instead of calling the action, so the button's connection to the
    // login is covered too.
    platform::tap(screen->loginButton());
    settle();
    EXPECT_TRUE(session().isLogin());
}

TEST_F(LoginPromptTest, TheGateRaisesThePromptWhichClosesItsWholePresentationAfterALogin) {
    serve(member::kLoginAction, loginReply());
    showCaller();
    // The gate does not wait for the login: it raises the form and answers false at once.
    EXPECT_FALSE(screens::requireMember());
    MemberLayout1ViewController* prompt = raisedPrompt();
    ASSERT_NE(prompt, nullptr);
    advance(1);
    EXPECT_EQ(prompt->presentModel(), 1);
    EXPECT_EQ(prompt->title(), "会员中心");
    EXPECT_EQ(platform::stringForKey(prompt->controllerInfo(), "TabId"), kMemberTabId);

    // The registration opened from the prompt goes with it.
    prompt->buttonAction(MemberLayout1ViewController::kRegisterTag);
    advance(1);
    auto* stack = prompt->navigationController();
    ASSERT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_TRUE(dynamic_cast<member::VornMemberBaseRegisterViewController*>(stack->topViewController()));

    // The form is submitted while the registration covers it. Popping one screen would merely
    // uncover the form, so the null check below holds only when the whole stack has been
    // dismissed.
    type(*prompt, "demo", "tea123456");
    prompt->submitButtonAction();
    settle();
    advance(1);
    EXPECT_EQ(window_->rootViewController()->presentedViewController(), nullptr);
    EXPECT_TRUE(session().isLogin());
    EXPECT_TRUE(screens::requireMember());  // the caller finds the member at the next tap
}

TEST_F(LoginPromptTest, ThePromptCanBeLeftWithoutALogin) {
    showCaller();
    EXPECT_FALSE(screens::passLoginGate("CircleLayout1ViewController"));
    MemberLayout1ViewController* prompt = raisedPrompt();
    ASSERT_NE(prompt, nullptr);
    advance(1);
    auto* stack = dynamic_cast<VornUIPresentNavigationViewController*>(prompt->navigationController());
    ASSERT_NE(stack, nullptr);
    // The form is the only screen on this stack, so there is nothing to go back to and the
    // presentation itself closes.
    stack->popNavigationController();
    advance(1);
    EXPECT_EQ(window_->rootViewController()->presentedViewController(), nullptr);
    EXPECT_FALSE(session().isLogin());
}

TEST_F(LoginPromptTest, ALogoutAsksFirstAndTheFormComesBackWithTheLastAccountAndPassword) {
    serve(member::kLoginAction, loginReply());
    // After a login the centre reads the member's record, so that request needs an answer as well.
    serve(member::kMemberAction, {{"surname", "茶友"}, {"email", "a@tea.cn"}});
    const auto screen = showMemberTab();
    type(*screen, "demo", "tea123456");
    screen->submitButtonAction();
    settle();
    ASSERT_TRUE(session().isLogin());
    int logouts = 0;
    platform::NotificationObservations heard;
    // The callback keeps a reference to logouts, which is declared before heard and therefore
    // destroyed after it.
    heard.observe("UserLogoutSuccess", [&logouts](const platform::Notification&) { ++logouts; });

    screen->logoutAction();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "CIRCLE_LOGOUT_CONFIRM_TIPS");
    visibleAlert()->dismissWithClickedButtonIndex(0);  // cancel
    EXPECT_TRUE(session().isLogin());

    screen->logoutAction();
    // Index 1 confirms. Only now does the session end, and the notification is heard once although
    // the question was asked twice.
    visibleAlert()->dismissWithClickedButtonIndex(1);
    EXPECT_FALSE(session().isLogin());
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(screen->loginView().isHidden());
    EXPECT_EQ(screen->nibNameLabel().text(), "");
    EXPECT_FALSE(session().getCurrentNibName().has_value());
    EXPECT_FALSE(session().getCurrentEmail().has_value());
    // The name and the e-mail go with the logout, but the mobile number stays.
    EXPECT_EQ(session().getCurrentUserMobile(), "13800001001");

    // Back on the screen later, the form holds the last login.
    screen->usernameTextField().setText("");
    screen->passwordTextField().setText("");
    // The fields were emptied just before, so the texts found below can only come from what was
    // kept of the last login.
    screen->logoutSuccess();
    EXPECT_EQ(screen->usernameTextField().text(), "demo");
    EXPECT_EQ(screen->passwordTextField().text(), "tea123456");
}

// A login made without the form (the console's) leaves the form as the form's own login does: the
// member tab shows the centre, the prompt closes its presentation. Heard without a member, it leaves
// the form where it is.
TEST_F(LoginPromptTest, ALoginElsewhereLeavesTheFormAsItsOwnLoginDoes) {
    serve(member::kMemberAction, {{"surname", "茶友"}});
    const auto tab = showMemberTab();
    // Posted while the session has no member: the notification alone does not count as a login.
    platform::NotificationCenter::defaultCenter().post(screens::kUserLoginSuccess);
    EXPECT_FALSE(tab->loginView().isHidden());

    // The session is filled before the post, because the screen looks for a member there when it
    // hears the notification.
    screens::keepMemberLogin(loginReply(), "5001", "demo", "tea123456");
    platform::NotificationCenter::defaultCenter().post(screens::kUserLoginSuccess);
    EXPECT_TRUE(tab->loginView().isHidden());
    // Checked before settle(), so the name comes from the login just kept and not from the record,
    // which has yet to be read.
    EXPECT_EQ(tab->nibNameLabel().text(), "茶友");
    settle();
    EXPECT_EQ(requestsOf(member::kMemberAction).size(), 1u);  // the centre reads the member's record

    // Ends the login directly in the session, without the question a logout asks, so that the gate
    // has a reason to raise the form again.
    session().setLogin(session().getCurrentUser(), std::nullopt, false);
    showCaller();
    EXPECT_FALSE(screens::requireMember());
    ASSERT_NE(raisedPrompt(), nullptr);
    advance(1);
    screens::keepMemberLogin(loginReply(), "5001", "demo", "tea123456");
    platform::NotificationCenter::defaultCenter().post(screens::kUserLoginSuccess);
    advance(1);
    EXPECT_EQ(window_->rootViewController()->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace vorn::testing
