/*
 * Drives the publishing screen against the test server and checks what it sends, what it tells the
 * user and whether it stays open. The fixture answers the publish action with a refusal, so a test
 * that wants success serves its own reply over it. A test opens a screen with openPublish, fills
 * it with write, calls sendButtonAction and lets settle finish the work before it reads the
 * recorded requests. Alerts are read through alertText, which also dismisses them, so that one
 * check does not see the alert of the one before.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Community/CircleLayout1PublishViewController.h"
#include "Classes/Modules/Community/ForumNotifications.h"
#include "Platform/UI/ImagePickerController.h"
#include "tests/Modules/Community/CircleTest.h"
#include "tests/Support/RepeatedText.h"

namespace vorn::testing {
namespace {

using Publish = community::CircleLayout1PublishViewController;

constexpr const char* kAdd = community::kCircleAddAction;
// A full path, because it goes to server_ directly, while serve and requestsOf take an action name
// such as kAdd.
constexpr const char* kUploadPath = "/Vornia/imageUpload_uploadImage.action";

class CirclePublishTest : public CircleTest {
  protected:
    void SetUp() override {
        CircleTest::SetUp();
        // Status 0 is a refusal, which keeps the screen and its text, so a test can send again
        // from the same screen.
        serve(kAdd, {{"status", 0}, {"reason", "稍后再试"}});
    }
    Dictionary languageTexts() const override {
        Dictionary texts = CircleTest::languageTexts();
        texts.update({{"CIRCLR_PUBLISH_TOPIC_ENPTY_TIPS", "请输入动态"},
                      {"CIRCLR_PUBLISH_COMMENT_ENPTY_TIPS", "请输入评论"},
                      {"CIRCLR_PUBLISH_TOPIC_140Fonts_TIPS", "动态最多140字"},
                      {"CIRCLR_PUBLISH_COMMENT_140Fonts_TIPS", "评论最多140字"}});
        return texts;
    }
    // A post (no post id) or a comment on `postId`, under a screen of its own at the root.
    std::shared_ptr<Publish> openPublish(const std::optional<std::string>& postId = std::nullopt) {
        // Drops the previous stack. showScreen has to leave a new one in navigation_, which is
        // dereferenced below.
        navigation_.reset();
        auto publish = showScreen<Publish>(community::kCirclePublishScreen, [&](Publish& shown) {
            shown.setControllerInfo(circleInfo());
            shown.setMemberId(std::string("m7"));
            // The optional decides the mode: without an id the screen writes a post with an empty
            // comment id and pictures allowed; with "40" it comments on 40 and pictures are off.
            shown.setIsToComment(postId.has_value());
            shown.setCommentId(postId.value_or(""));
            shown.canSendDiscussionWithImage(!postId);
        });
        // The blank controller underneath gives the screen somewhere to go back to after a
        // successful post.
        navigation_->setViewControllers({std::make_shared<platform::ViewController>(), publish}, false);
        settle();
        return publish;
    }
    // The title of an alert, or its message when it has no title.
    std::string alertText() {
        platform::AlertView* alert = visibleAlert();
        if (alert == nullptr) {
            return {};
        }
        // A title and a message are joined by a bar, and a title alone still ends in one, as in
        // "请输入动态|". An empty result therefore means that no alert was up.
        std::string text =
            alert->title().empty() ? alert->message() : alert->title() + "|" + alert->message();
        alert->dismissWithClickedButtonIndex(0, false);
        return text;
    }
    void write(Publish& publish, const std::string& text) {
        // insertText adds to what is there, so without the clearing a second write would follow
        // the first text.
        publish.contentView().setText("");
        publish.contentView().insertText(text);
    }
};

TEST_F(CirclePublishTest, TextsAreCheckedInDisplayUnitsBeforeAnythingIsSent) {
    struct Case {
        std::string text;
        std::string problem;
        bool comment;
    };
    // A Chinese character counts as one unit and an ASCII letter as half, so 280 letters make
    // exactly 140 and pass, while 281 make 140.5 and are refused. Spaces, tabs and line breaks
    // alone count as no text.
    const std::vector<Case> cases = {
        {repeated("茶", 140), "", false},  {repeated("茶", 141), "提示|动态最多140字", false},
        {std::string(280, 'a'), "", true}, {std::string(281, 'a'), "提示|评论最多140字", true},
        {" \n\t ", "请输入动态|", false},  {"  ", "请输入评论|", true},
    };
    for (const Case& c : cases) {
        // Nine bytes are three whole "茶" in UTF-8, so the trace does not cut a character in half.
        SCOPED_TRACE(c.text.substr(0, 9));
        const auto publish = openPublish(c.comment ? std::optional<std::string>("40") : std::nullopt);
        // Requests add up over the cases, so each case compares with the count before it.
        const std::size_t sent = requestsOf(kAdd).size();
        write(*publish, c.text);
        publish->sendButtonAction();
        // Read before settle, because the check has to raise its alert within sendButtonAction
        // itself.
        EXPECT_EQ(alertText(), c.problem);
        settle();
        EXPECT_EQ(requestsOf(kAdd).size(), sent + (c.problem.empty() ? 1 : 0));
    }
    const auto publish = openPublish();
    write(*publish, "   ");
    // Blanks count nothing here, and the text below shows that the counter runs past the limit
    // instead of cutting the text.
    EXPECT_EQ(publish->countLabel().text(), "0/140");
    write(*publish, repeated("茶", 150));
    EXPECT_EQ(publish->countLabel().text(), "150/140");
    // The keyboard bar's done button says the same and keeps the keyboard.
    ASSERT_TRUE(publish->contentView().becomeFirstResponder());
    const auto toolbarButtons =
        platform::findViewsByKind(*publish->contentView().inputAccessoryView(), "Button");
    // With exactly one button in the bar, element 0 must be the done button.
    ASSERT_EQ(toolbarButtons.size(), 1U);
    dynamic_cast<platform::Button&>(*toolbarButtons[0]).sendActions(platform::ControlEvent::TouchUpInside);
    EXPECT_EQ(alertText(), "提示|动态最多140字");
    EXPECT_TRUE(publish->contentView().isFirstResponder());
}

TEST_F(CirclePublishTest, APostCarriesThePlaceOnlyOnceTheGeocoderAnsweredAndACommentNoPicture) {
    const auto post = openPublish();
    write(*post, "今天的茶");
    post->sendButtonAction();
    settle();
    RecordedRequest asked = requestsOf(kAdd).back();
    // Counting the key shows that the parameter is left out altogether, which an empty value would
    // not.
    EXPECT_EQ(asked.query.count("address"), 0U);
    EXPECT_EQ(asked.query.count("commentId"), 0U);
    EXPECT_EQ(asked.query.count("pic"), 0U);
    EXPECT_EQ(asked.queryValue("memberId"), "m7");
    EXPECT_EQ(asked.queryValue("comment"), "今天的茶");
    EXPECT_EQ(asked.queryValue("type"), "circle");
    EXPECT_EQ(asked.queryValue("token"), "tok_1001");
    EXPECT_EQ(asked.queryValue("customizeTabId"), kCircleTabId);
    // The fixture's device_ place, 30.2592 and 120.1483, goes out with six decimals and does not
    // wait for the city name.
    EXPECT_EQ(asked.queryValue("latitude"), "30.259200");
    EXPECT_EQ(asked.queryValue("longitude"), "120.148300");
    // Refused: the text and the screen stay.
    EXPECT_EQ(topScreen(), post.get());
    EXPECT_EQ(post->contentView().text(), "今天的茶");
    EXPECT_EQ(post->progressHUD()->status(), "稍后再试");

    // The refused post is still on the screen, so sending it again differs only by the city.
    deliverCity(std::string("杭州"));
    post->sendButtonAction();
    settle();
    EXPECT_EQ(requestsOf(kAdd).back().queryValue("address"), "杭州");

    Reply uploaded;
    uploaded.body = R"({"status": true, "url": "http://pictures/p1.png"})";
    server_->serve(kUploadPath, uploaded);
    const auto comment = openPublish(std::string("40"));
    EXPECT_TRUE(comment->photoView().isHidden());
    write(*comment, "好喝");
    comment->sendButtonAction();
    settle();
    asked = requestsOf(kAdd).back();
    EXPECT_EQ(asked.queryValue("commentId"), "40");
    EXPECT_EQ(asked.query.count("pic"), 0U);
}

TEST_F(CirclePublishTest, SendingWaitsForThePictureAndSuccessTellsTheListsThenGoesBack) {
    Reply never;
    // A reply that never comes holds the upload open, so the state in between can be checked.
    never.silent = true;
    server_->serve(kUploadPath, never);
    serve(kAdd, {{"status", 1}, {"reason", ""}});
    const auto publish = openPublish();
    write(*publish, "配图");
    publish->pictureFlow().pickFrom(platform::ImagePickerSource::PhotoLibrary);
    ASSERT_TRUE(platform::ImagePickerController::presentedPicker()->pickImageFile(
        sourcePath("examples/demo/server/pictures/tea1.png")));
    runUntil([&] { return publish->pictureFlow().isUploading(); });
    EXPECT_FALSE(publish->sendButton().isEnabled());
    // Called directly, this bypasses the disabled button, so the action itself has to hold back
    // while the picture is uploading.
    publish->sendButtonAction();
    settle();
    EXPECT_TRUE(requestsOf(kAdd).empty());

    Reply uploaded;
    uploaded.body = R"({"status": true, "url": "http://pictures/p1.png"})";
    server_->serve(kUploadPath, uploaded);
    publish->pictureFlow().pickFrom(platform::ImagePickerSource::PhotoLibrary);
    ASSERT_TRUE(platform::ImagePickerController::presentedPicker()->pickImageFile(
        sourcePath("examples/demo/server/pictures/tea1.png")));
    runUntil([&] { return publish->selectFilePath().has_value(); });
    EXPECT_TRUE(publish->sendButton().isEnabled());

    std::vector<std::string> told;
    // Declared after told, and so destroyed before it, because the callbacks write into told by
    // reference.
    platform::NotificationObservations listening;
    for (const char* name : {community::kPublishDiscussionSuccess, community::kShouldRefreshListData}) {
        listening.observe(name, [&told, name](const platform::Notification&) { told.emplace_back(name); });
    }
    publish->sendButtonAction();
    settle();
    // Just one request: the attempt made during the upload was dropped and not queued for later.
    ASSERT_EQ(requestsOf(kAdd).size(), 1U);
    EXPECT_EQ(requestsOf(kAdd).back().queryValue("pic"), "http://pictures/p1.png");
    // The order counts too: the success notice comes before the one that makes lists reload.
    EXPECT_EQ(told, (std::vector<std::string>{community::kPublishDiscussionSuccess,
                                              community::kShouldRefreshListData}));
    EXPECT_NE(topScreen(), publish.get());
    EXPECT_FALSE(publish->selectFilePath().has_value());
}

// A post whose request failed stays written, and a failure that means the text is too long says so.
TEST_F(CirclePublishTest, AFailedPostSaysWhyAndKeepsTheText) {
    const auto publish = openPublish();
    write(*publish, "新茶上市");
    // The same screen serves every failure, so the text has to survive each of them in turn.
    for (const RequestFailure& failure : requestFailures("网络错误")) {
        SCOPED_TRACE(failure.status);
        fail(kAdd, failure.status);
        publish->sendButtonAction();
        settle();
        EXPECT_EQ(alertText(), failure.said);
        EXPECT_EQ(topScreen(), publish.get());
        EXPECT_EQ(publish->contentView().text(), "新茶上市");
    }
}

}  // namespace
}  // namespace vorn::testing
