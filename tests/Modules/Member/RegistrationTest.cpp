// Registration from the member screen's login form, and the agreement it links to.
#include <gtest/gtest.h>

#include "Classes/Modules/Member/VornAgreeViewController.h"
#include "Classes/Modules/Member/VornMemberBaseRegisterViewController.h"
#include "tests/Modules/Member/MemberTest.h"

namespace vorn::testing {
namespace {

using member::MemberLayout1ViewController;
using member::VornMemberBaseRegisterViewController;

// Fixture for registering from the member tab. Opening the screen from there matters, because the
// member screen takes part in closing it after a success.
class RegistrationTest : public MemberTest {
  protected:
    // The registration screen the member tab's login form opened.
    VornMemberBaseRegisterViewController* openRegistration() {
        // The member screen is kept for the checks made once the registration has closed. The
        // returned pointer does not own its screen, and is null if something else is on top.
        member_ = showMemberTab();
        member_->buttonAction(MemberLayout1ViewController::kRegisterTag);
        advance(1);
        return dynamic_cast<VornMemberBaseRegisterViewController*>(topScreen());
    }
    // Fills in a form that passes the checks: both passwords agree and the agreement is ticked.
    // The nickname starts with a blank on purpose, so that a trim on the way to the server or the
    // session would be noticed.
    static void fill(VornMemberBaseRegisterViewController& screen) {
        screen.mobileTextField().setText("13912345678");
        screen.usernameTextField().setText(" 新茶友");
        screen.emailTextField().setText("new@tea.cn");
        screen.passwordTextField().setText("green123");
        screen.confirmPasswordTextField().setText("green123");
        screen.tickButtonAction();
    }

    std::shared_ptr<MemberLayout1ViewController> member_;
};

TEST_F(RegistrationTest, ANewMemberIsLoggedInAndTheScreenClosesASecondLater) {
    // A success needs the member id as well as the status; a status of 1 alone is treated as a
    // failure in the refusal test below.
    serve(member::kRegisterAction, {{"status", 1}, {"memberId", "6001"}, {"reason", ""}});
    VornMemberBaseRegisterViewController* screen = openRegistration();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title(), "会员中心");
    EXPECT_EQ(platform::stringForKey(screen->controllerInfo(), "TabId"), kMemberTabId);
    EXPECT_EQ(screen->rowLabel(0).text(), "CIRCLE_REGISTER_TEL_TITLE");

    screen->submitButtonAction();  // nothing typed: the first check speaks
    EXPECT_EQ(alertShown().first, "CIRCLE_REGISTER_TEL_EMPTY_TIPS");
    fill(*screen);
    screen->submitButtonAction();
    EXPECT_EQ(hudOf(*screen), "SUBMIT_STRING");
    screen->submitButtonAction();  // in flight: nothing more is sent
    settle();
    // The second tap came while the first request was running, so one registration was sent and
    // not two.
    ASSERT_EQ(requestsOf(member::kRegisterAction).size(), 1u);
    const RecordedRequest sent = requestsOf(member::kRegisterAction).at(0);
    EXPECT_EQ(sent.queryValue("surname"), " 新茶友");
    EXPECT_EQ(sent.queryValue("email"), "new@tea.cn");
    EXPECT_EQ(sent.queryValue("mobilePhone"), "13912345678");
    EXPECT_EQ(sent.queryValue("password"), "green123");
    EXPECT_EQ(sent.queryValue("token"), "tok");

    EXPECT_TRUE(session().isLogin());
    // The mobile number becomes the account name, and the typed nickname is stored apart from it.
    EXPECT_EQ(session().getCurrentUser(), "13912345678");
    EXPECT_EQ(session().getCurrentUserMobile(), "13912345678");
    EXPECT_EQ(session().getCurrentMemberId(), "6001");
    EXPECT_EQ(session().getCurrentEmail(), "new@tea.cn");
    EXPECT_EQ(session().getCurrentNibName(), " 新茶友");
    EXPECT_EQ(session().getCurrentUserPassword(), "green123");
    EXPECT_EQ(hudOf(*screen), "CIRCLE_REGISTER_SUCCESS");

    // The two advances straddle the one-second delay: at 0.9 the success text still has its
    // screen, and at 1.0 the closing begins. The further second lets the closing finish before the
    // top screen is read.
    advance(0.9);
    EXPECT_EQ(topScreen(), screen);  // the success text shows for a second
    advance(0.1);
    settle();
    advance(1);
    EXPECT_EQ(topScreen(), member_.get());
    // The member screen has gone over to its logged-in state without a separate login.
    EXPECT_TRUE(member_->loginView().isHidden());
    EXPECT_EQ(member_->usernameTextField().text(), "13912345678");  // the mobile number is the account
}

TEST_F(RegistrationTest, ARefusedRegistrationKeepsTheFormAndTouchesNoSession) {
    VornMemberBaseRegisterViewController* screen = openRegistration();
    ASSERT_NE(screen, nullptr);
    fill(*screen);
    struct Case {
        const char* what;
        std::optional<Dictionary> reply;
        std::string shown;
    };
    // Only a reason with text is shown as it is. The case without a member id has a status of 1
    // but must not log anybody in, as there would be no id to put into the session.
    const std::vector<Case> cases = {
        {"refused", Dictionary{{"status", 0}, {"reason", "该手机号已注册"}}, "该手机号已注册"},
        {"blank reason", Dictionary{{"status", 0}, {"reason", ""}}, "CIRCLE_REGISTER_FAIL"},
        {"no member id", Dictionary{{"status", 1}}, "CIRCLE_REGISTER_FAIL"},
        {"transfer failed", std::nullopt, "CIRCLE_REGISTER_FAIL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reply) {
            serve(member::kRegisterAction, *c.reply);
        } else {
            fail(member::kRegisterAction);
        }
        // The form is filled once before the loop, so each new attempt depends on the entries
        // having survived the one before.
        screen->submitButtonAction();
        settle();
        EXPECT_EQ(hudOf(*screen), c.shown);
        EXPECT_FALSE(session().isLogin());
        EXPECT_EQ(screen->mobileTextField().text(), "13912345678");
    }
    // Twice the delay after which a success closes the screen, which shows that no closing was set
    // off by the refusals.
    advance(2);
    EXPECT_EQ(topScreen(), screen);
}

TEST_F(RegistrationTest, WithoutADelegateTheScreenStaysAfterRegistering) {
    serve(member::kRegisterAction, {{"status", 1}, {"memberId", "6002"}});
    // Shown directly and not through the member tab, so nobody has set a delegate. The login still
    // happens, but closing the screen is left to the delegate, and so it stays.
    auto screen = showScreen<VornMemberBaseRegisterViewController>(member::kRegisterScreen);
    screen->view();
    fill(*screen);
    screen->submitButtonAction();
    settle();
    advance(2);
    EXPECT_EQ(topScreen(), screen.get());
    EXPECT_TRUE(session().isLogin());
}

TEST_F(RegistrationTest, TheAgreementShowsTheServersTextForTheMemberTab) {
    serve(member::kAgreementAction, {{"status", 1}, {"protocolContent", "<p>会员协议</p>"}});
    VornMemberBaseRegisterViewController* screen = openRegistration();
    ASSERT_NE(screen, nullptr);
    screen->agreeButtonAction();
    advance(1);
    auto* agreement = dynamic_cast<member::VornAgreeViewController*>(topScreen());
    ASSERT_NE(agreement, nullptr);
    EXPECT_EQ(agreement->title(), "注册协议");
    // Read before settle(), while the text is still being loaded.
    EXPECT_EQ(hudOf(*agreement), "加载数据中...");
    settle();
    EXPECT_EQ(requestsOf(member::kAgreementAction).at(0).queryValue("customizeTabId"), kMemberTabId);
    // The view keeps the markup as the server sent it, while the displayed text below is without
    // the tags.
    EXPECT_EQ(agreement->mWebView().html(), "<p>会员协议</p>");
    // The text has nothing to fetch: it is in place and the progress gone.
    EXPECT_FALSE(agreement->mWebView().isLoading());
    EXPECT_EQ(agreement->mWebView().displayedText(), "会员协议");
    EXPECT_FALSE(agreement->progressHUD()->isVisible());
}

TEST_F(RegistrationTest, ARefusedOrFailedAgreementLeavesThePageEmpty) {
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "failed");
        if (refused) {
            // The refusal carries a text on purpose: the status decides, and the content of a
            // refused reply must not reach the page.
            serve(member::kAgreementAction, {{"status", 0}, {"protocolContent", "<p>x</p>"}});
        } else {
            fail(member::kAgreementAction);
        }
        // A new screen for each round, so that nothing of the refused one can be taken for the
        // result of the failed one.
        auto agreement = showScreen<member::VornAgreeViewController>(member::kAgreementScreen);
        agreement->view();
        settle();
        EXPECT_EQ(agreement->mWebView().html(), "");
        // A refusal just takes the progress away, while a failed request leaves a message about
        // the network in its place.
        if (refused) {
            EXPECT_FALSE(agreement->progressHUD()->isVisible());
        } else {
            EXPECT_EQ(hudOf(*agreement), "暂无网络连接");
        }
    }
}

}  // namespace
}  // namespace vorn::testing
