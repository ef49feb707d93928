// The personal information with its nickname change, and the user feedback.
#include <gtest/gtest.h>

#include "Classes/Modules/Member/MemberFormChecks.h"
#include "Classes/Modules/Member/User_FeedbackLayout1ViewController.h"
#include "Classes/Modules/Member/VornMemberBaseChangeNibnameViewController.h"
#include "Classes/Modules/Member/VornMemberUserInfoViewController.h"
#include "tests/Modules/Member/MemberTest.h"

namespace vorn::testing {
namespace {

using member::FormProblem;
using member::MemberLayout1ViewController;
using member::User_FeedbackLayout1ViewController;

// Fixture for the nickname and feedback screens. It adds the two shapes in which these tests
// expect a FormProblem, and an opener for the feedback screen, to what MemberTest provides.
class NicknameAndFeedbackTest : public MemberTest {
  protected:
    // The problem a nickname check is expected to give: a message key and the button text, with no
    // title named. It is wrapped in an optional so that it compares directly with what
    // checkNicknameForm returns, where nullopt means the text is accepted.
    static std::optional<FormProblem> keyed(const char* key) { return FormProblem{key, "确定"}; }
    // The same with TIP_STRING in the third place, which the Return key test below sees as the
    // title of the alert.
    static FormProblem tip(const char* key) { return {key, "确定", "TIP_STRING"}; }

    // Opens the feedback screen with its TabId handed over before the view is asked for. The value
    // 70 comes back twice: as customizeTabId in the request and inside the name of the upload
    // notification.
    std::shared_ptr<User_FeedbackLayout1ViewController> openFeedback() {
        auto screen = showScreen<User_FeedbackLayout1ViewController>(
            member::kFeedbackScreen, [](User_FeedbackLayout1ViewController& shown) {
                shown.setControllerInfo({{"TabId", "70"}});
            });
        screen->view();
        return screen;
    }
};

TEST_F(NicknameAndFeedbackTest, NicknamesAndFeedbackTextsKeepTheirWeightedLimits) {
    // A Chinese character weighs two and a Latin letter one, against a limit of 20. Ten Chinese
    // characters (20) pass and an eleventh (22) fails; twenty letters pass and a twenty-first
    // fails.
    const std::string chinese10 = "一二三四五六七八九十";
    EXPECT_EQ(member::checkNicknameForm(chinese10), std::nullopt);
    EXPECT_EQ(member::checkNicknameForm(chinese10 + "十"), keyed("CIRCLE_REGISTER_USERNAME_LENGTH_TIPS"));
    EXPECT_EQ(member::checkNicknameForm(std::string(20, 'a')), std::nullopt);
    EXPECT_EQ(member::checkNicknameForm(std::string(21, 'a')), keyed("CIRCLE_REGISTER_USERNAME_LENGTH_TIPS"));
    // Two blanks and nineteen letters make 21, one over the limit. Trimming before the count would
    // let this one through.
    EXPECT_EQ(member::checkNicknameForm("  " + std::string(19, 'a')),  // the blanks count
              keyed("CIRCLE_REGISTER_USERNAME_LENGTH_TIPS"));
    // Text of nothing but blanks and line breaks counts as empty, and gets the empty tip instead
    // of the length tip.
    EXPECT_EQ(member::checkNicknameForm(" \n"), keyed("CIRCLE_REGISTER_USERNAME_EMPTY_TIPS"));

    // The subject may weigh twice what a nickname may: twenty Chinese characters come to 40 and
    // pass, and one more makes 42 and is refused.
    const std::string chinese20 = chinese10 + chinese10;
    struct Case {
        std::string subject, description;
        std::optional<FormProblem> problem;
    };
    // An empty part is reported with an empty message and its text in the title, while an overlong
    // part has TIP_STRING as title and the reason as message. The description passes at 200
    // letters and fails at 201.
    const std::vector<Case> cases = {
        {" ", "问题", FormProblem{"", "确定", "INPUT_TITLE_PLACEHOLDER"}},
        {chinese20, "问题", std::nullopt},
        {chinese20 + "一", "问题", tip("FORM_CHECK_TITLE")},
        {"茶", "\n", FormProblem{"", "确定", "INPUT_DESC_PLACEHOLDER"}},
        {"茶", std::string(200, 'a'), std::nullopt},
        {"茶", std::string(201, 'a'), tip("FORM_CHECK_CONTENT")},
    };
    for (const Case& c : cases) {
        // The cut is in bytes: six hold two Chinese characters in UTF-8, so "问题" stays whole and
        // the long runs of letters are kept short.
        SCOPED_TRACE(c.subject + "|" + c.description.substr(0, 6));
        EXPECT_EQ(member::checkFeedbackForm(c.subject, c.description), c.problem);
    }

    // Seventeen Chinese characters may be sent, but the Return key refuses them.
    const auto feedback = openFeedback();
    // Seventeen characters weigh 34, within the 40 that checkFeedbackForm accepts, so the alert
    // below comes from a tighter limit that belongs to the Return key.
    feedback->inputTextField().setText(chinese10 + "一二三四五六七");
    feedback->inputTextField().becomeFirstResponder();
    feedback->inputTextField().pressReturn();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->title(), "TIP_STRING");
    EXPECT_EQ(visibleAlert()->message(), "FORM_CHECK_TITLE");
    // The field keeps the focus after the refusal, so the subject can be shortened at once.
    EXPECT_TRUE(feedback->inputTextField().isFirstResponder());
}

TEST_F(NicknameAndFeedbackTest, ANewNicknameIsStoredThenShownByTheInformationAndTheCentre) {
    session().setLogin(std::string("demo"), std::string("5001"), std::string("tea123456"), true);
    session().setCurrentUserMobile(std::string("13800001001"));
    session().setCurrentEmail(std::string("a@tea.cn"));
    session().setCurrentNibName(std::string("茶友"));
    // The reply repeats the surname and e-mail already in the session, so loading the member does
    // not alter the names compared below.
    serve(member::kMemberAction, {{"surname", "茶友"}, {"email", "a@tea.cn"}});
    const auto centre = showMemberTab();
    settle();
    centre->buttonAction(MemberLayout1ViewController::kUserInfoTag);
    advance(1);
    auto* info = dynamic_cast<member::VornMemberUserInfoViewController*>(topScreen());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->mobileLabel().text(), "13800001001");
    EXPECT_EQ(info->emailLabel().text(), "a@tea.cn");
    EXPECT_EQ(info->nibNameLabel().text(), "茶友");

    info->buttonAction();
    advance(1);
    auto* change = dynamic_cast<member::VornMemberBaseChangeNibnameViewController*>(topScreen());
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->nibnameTextField().text(), "茶友");
    // A refusal with a blank reason falls back to MODIFY_FAIL, and the session must still hold the
    // old nickname afterwards.
    serve(member::kUpdateMemberAction, {{"status", 0}, {"reason", ""}});
    change->nibnameTextField().setText(" 老茶客");
    change->sureButtonAction();
    settle();
    EXPECT_EQ(hudOf(*change), "MODIFY_FAIL");
    EXPECT_EQ(session().getCurrentNibName(), "茶友");

    // The status arrives as the string "1" here and as a number in the refusal above; both forms
    // have to be understood.
    serve(member::kUpdateMemberAction, {{"status", "1"}});
    change->sureButtonAction();
    settle();
    // Index 1 is the second attempt, since the refused one was recorded at index 0.
    const RecordedRequest sent = requestsOf(member::kUpdateMemberAction).at(1);
    EXPECT_EQ(sent.queryValue("memberId"), "5001");
    // The leading blank is sent, stored and shown as typed. Trimming at any of these places would
    // make the checks below disagree.
    EXPECT_EQ(sent.queryValue("surname"), " 老茶客");
    EXPECT_EQ(session().getCurrentNibName(), " 老茶客");
    advance(1);
    // The change screen has closed and the same information screen is on top again, with the new
    // name on it and on the member centre beneath.
    EXPECT_EQ(topScreen(), info);
    EXPECT_EQ(info->nibNameLabel().text(), " 老茶客");
    EXPECT_EQ(centre->nibNameLabel().text(), " 老茶客");
}

TEST_F(NicknameAndFeedbackTest, FeedbackGoesWithItsPhotoAndEmptiesTheForm) {
    serveUpload(R"({"status":true,"url":"http://pics.example/f.jpg","msg":""})");
    serve(member::kFeedbackAction, {{"isSuccess", true}});
    const auto feedback = openFeedback();
    EXPECT_EQ(feedback->caption(0).text(), "TITLE_STRING:");
    feedback->uploadButtonAction();
    pickPicture();
    // The upload ends asynchronously. Submitting before its result is in place would bring up the
    // waiting alert instead of sending the form, as the next test shows.
    runUntil([&] { return feedback->selectFilePath().has_value(); });
    EXPECT_EQ(uploads().at(0).files.count("file"), 1u);

    feedback->inputTextField().setText(" 茶叶受潮 ");
    feedback->inputTextView().setText("收到的茶叶有些受潮 ");
    feedback->submitButtonAction();
    settle();
    const RecordedRequest sent = requestsOf(member::kFeedbackAction).at(0);
    EXPECT_EQ(sent.queryValue("customizeTabId"), "70");
    EXPECT_EQ(sent.queryValue("appId"), "1001");
    EXPECT_EQ(sent.queryValue("imageURL"), "http://pics.example/f.jpg");
    // Subject and question both go out with their outer blanks.
    EXPECT_EQ(sent.queryValue("emailSubject"), " 茶叶受潮 ");
    EXPECT_EQ(sent.queryValue("question"), "收到的茶叶有些受潮 ");
    EXPECT_EQ(sent.queryValue("token"), "tok_1001");
    EXPECT_EQ(sent.queryValue("askedBy"), "tok_1001");
    EXPECT_EQ(hudOf(*feedback), "SUBMIT_SUCCESS");
    EXPECT_EQ(feedback->inputTextField().text(), "");
    // The photo is forgotten along with the text, so the next feedback cannot carry it by
    // accident.
    EXPECT_FALSE(feedback->selectFilePath().has_value());

    serve(member::kFeedbackAction, {{"isSuccess", false}});
    feedback->inputTextField().setText("茶");
    feedback->inputTextView().setText("问题");
    feedback->submitButtonAction();
    settle();
    // Without a photo the parameter is left out altogether, not sent empty.
    EXPECT_EQ(requestsOf(member::kFeedbackAction).at(1).query.count("imageURL"), 0u);
    EXPECT_EQ(hudOf(*feedback), "SUBMIT_FAIL");
    EXPECT_EQ(feedback->inputTextField().text(), "茶");
}

TEST_F(NicknameAndFeedbackTest, FeedbackWaitsForItsPhotoAndLeavingCancelsTheUpload) {
    serveUpload("", true);  // the upload never ends while the screen is there
    auto feedback = openFeedback();
    feedback->uploadButtonAction();
    pickPicture();
    // The submission has to meet an upload that is really under way, so wait until the server has
    // seen it.
    runUntil([&] { return !uploads().empty(); });
    feedback->inputTextField().setText("茶");
    feedback->inputTextView().setText("问题");
    feedback->submitButtonAction();
    EXPECT_EQ(alertShown().first, "图片正在上传，请稍后提交");
    settle();
    // Still nothing after settling: the refused submission is not kept back to be sent later.
    EXPECT_TRUE(requestsOf(member::kFeedbackAction).empty());

    // Only a cancel ends the upload, which the queue tells as its failure.
    bool ended = false;
    // Listening starts before the screen is taken down, or the notification could be missed. The
    // flag is declared ahead of the observations and so outlives the callback that writes to it.
    platform::NotificationObservations heard;
    heard.observe("upload70Failed", [&ended](const platform::Notification&) { ended = true; });
    const std::weak_ptr<User_FeedbackLayout1ViewController> gone = feedback;
    // The key window, the navigation, the window and the local pointer are let go in turn, because
    // one remaining owner would keep the screen alive and the weak pointer would not expire.
    platform::Application::shared().setKeyWindow(nullptr);
    navigation_.reset();
    window_.reset();
    feedback.reset();
    EXPECT_TRUE(gone.expired());
    runUntil([&ended] { return ended; });
}

// Feedback or a nickname whose request failed stays typed, and a failure that means the text is too long
// says so.
TEST_F(NicknameAndFeedbackTest, FailedFeedbackAndNicknamesSayWhyAndKeepTheText) {
    session().setLogin(std::string("demo"), std::string("5001"), std::string("tea123456"), true);
    session().setCurrentNibName(std::string("茶友"));
    const auto feedback = openFeedback();
    feedback->inputTextField().setText("茶叶受潮");
    feedback->inputTextView().setText("收到的茶叶有些受潮");
    // Each entry pairs a failing status with the text the user should see for it. The same typed
    // form is submitted again in every round, so the form must also stay usable after a failure.
    for (const RequestFailure& failure : requestFailures("SUBMIT_ERROR_STRING")) {
        SCOPED_TRACE(failure.status);
        fail(member::kFeedbackAction, failure.status);
        feedback->submitButtonAction();
        settle();
        ASSERT_NE(visibleAlert(), nullptr);
        EXPECT_EQ(visibleAlert()->message(), failure.said);
        // Close this round's alert, or the next round could find the old one and compare its
        // message.
        visibleAlert()->dismissWithClickedButtonIndex(0, false);
        EXPECT_EQ(feedback->inputTextField().text(), "茶叶受潮");
        EXPECT_EQ(feedback->inputTextView().text(), "收到的茶叶有些受潮");
    }

    const auto change =
        showScreen<member::VornMemberBaseChangeNibnameViewController>(member::kNicknameScreen);
    change->view();
    for (const RequestFailure& failure : requestFailures("SUBMIT_ERROR_STRING")) {
        SCOPED_TRACE(failure.status);
        fail(member::kUpdateMemberAction, failure.status);
        change->nibnameTextField().setText("老茶客");
        change->sureButtonAction();
        settle();
        // The nickname screen tells a failure in its progress text, where the feedback screen uses
        // an alert.
        EXPECT_EQ(hudOf(*change), failure.said);
        EXPECT_EQ(change->nibnameTextField().text(), "老茶客");
        EXPECT_EQ(session().getCurrentNibName(), "茶友");
    }
}

}  // namespace
}  // namespace vorn::testing
