/*
 * Exercises the comment list of articles and products: loading and storing pages, composing above
 * the keyboard, posting, and attaching a picture. A test arranges replies, opens the screen under
 * one of two class names and acts through the compose field, the picture flow or the action sheet.
 * A picture is uploaded by itself first; only the address the server returns travels with the
 * comment, so a test waits for it before sending. Results are read from recorded requests, alerts,
 * the progress indicator and notifications.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Information/CommentListScreen.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Vornia_Foundation/Server/UploadNotifications.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/Window.h"
#include "tests/Modules/Information/InformationTest.h"

namespace vorn::testing {
namespace {

using information::CommentListScreen;

constexpr const char* kComments = "tabs_getCommentList.action";
constexpr const char* kSend = "tabs_addCommentCheckShield.action";
// A full path, because it goes to server_ directly; serve() and requestsOf() take the bare action
// name.
constexpr const char* kUploadPath = "/Vornia/imageUpload_uploadImage.action";

class CommentListTest : public InformationTest {
  protected:
    // Gives each test a list to open; a test that needs another serves it over this one.
    void SetUp() override {
        InformationTest::SetUp();
        serve(kComments, page({1, 2}, 1, 2));
    }

    // The content id is 9 for articles and products alike. The class name alone decides whether it
    // is sent as photoInfoTabId or productId.
    std::shared_ptr<CommentListScreen> openComments(
        const char* className = "QuonPhoto_H_Info_Tab_Level2Layout1DiscussListViewController") {
        auto screen = showScreen<CommentListScreen>(className, [](CommentListScreen& shown) {
            shown.setControllerInfo({{"Title", "资讯"}, {"TabId", "77"}});
            shown.configureContentId("9");
        });
        screen->view();
        settle();
        return screen;
    }
    static void logIn() { VornSessionCenter::defaultCenter().setLogin("demo", "m7", true); }
    // Picks a picture in the picker the screen presented; its upload starts.
    void pickPicture(CommentListScreen& screen) {
        screen.pictureFlow()->pickFrom(platform::ImagePickerSource::PhotoLibrary);
        platform::ImagePickerController* picker = platform::ImagePickerController::presentedPicker();
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->pickImageFile(sourcePath("examples/demo/server/pictures/tea1.png")));
        advance(1);  // the picker's dismissal ends
        ASSERT_EQ(platform::ImagePickerController::presentedPicker(), nullptr);
    }
    // A silent reply is never sent, which holds the upload open so that a test can look at it
    // halfway.
    void serveUpload(const std::string& reply, bool silent = false) {
        Reply answer;
        answer.body = reply;
        answer.silent = silent;
        server_->serve(kUploadPath, answer);
    }
    void send(CommentListScreen& screen, const std::string& text) {
        screen.contentField().setText(text);
        screen.sendButtonAction();
        settle();
    }
};

TEST_F(CommentListTest, TheCommentsLoadPageByPageAndOfflineFromTheStoredPage) {
    const auto screen = openComments();
    // The controller info said 资讯, so the screen names itself.
    EXPECT_EQ(screen->title(), "评论");
    EXPECT_EQ(requestsOf(kComments).at(0).queryValue("photoInfoTabId"), "9");
    EXPECT_EQ(requestsOf(kComments).at(0).queryValue("current"), "1");
    EXPECT_EQ(screen->dataSource().size(), 2u);
    const auto cell = std::dynamic_pointer_cast<QuonDiscussListCell>(
        screen->cellForRowAtIndex(screen->discussTableView(), 1));
    ASSERT_NE(cell, nullptr);
    // Tags count from 100, so row 1 has 101.
    EXPECT_EQ(cell->tag(), 101);
    EXPECT_EQ(screen->heightForRowAtIndex(screen->discussTableView(), 1), cell->frame().height());

    stopServer();
    // A new screen, so its rows can't be left over from the first; they come from the stored page.
    const auto offline = openComments();
    EXPECT_EQ(offline->dataSource().size(), 2u);
    EXPECT_EQ(visibleAlert(), nullptr);
}

// A product's comments are kept apart from an article's of the same id: offline, a product never shows
// an article's comments.
TEST_F(CommentListTest, ProductCommentsAskAndStoreUnderTheProduct) {
    openComments();  // the article 9's comments are stored
    serve(kComments, page({5}, 1, 1));
    const auto product = openComments("QuonProductListLayout1DetailDiscussListViewController");
    // The article's request is still first in the record, so the product's own is read from the
    // back.
    EXPECT_EQ(requestsOf(kComments).back().queryValue("productId"), "9");
    EXPECT_EQ(requestsOf(kComments).back().query.count("photoInfoTabId"), 0u);

    // With the product's stored reply gone, the article's comments of id 9 are still in store. If
    // the product screen looked there, rows would show below in place of none.
    screens::forgetReply(kComments, "product:9");
    stopServer();
    const auto offline = openComments("QuonProductListLayout1DetailDiscussListViewController");
    EXPECT_TRUE(offline->dataSource().empty());
    // Unlike the offline article above, nothing is stored, so the failure is told by an alert and
    // an empty-list label.
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_FALSE(offline->discussTableView().noDataLabel().isHidden());
    EXPECT_EQ(offline->discussTableView().noDataLabel().text(), "暂无评论");
}

// A logged-in member's comment carries the city, the token, the member and the uploaded picture's
// address; success empties the bar, reloads the list and tells the details.
TEST_F(CommentListTest, AMemberPostsACommentWithCityAndPicture) {
    logIn();
    serveUpload(R"({"status":true,"url":"http://pics.example/p1.jpg"})");
    const auto screen = openComments();
    deliverCity("杭州");
    pickPicture(*screen);
    // The upload answers later; until it does there is no address to send.
    runUntil([&] { return screen->selectFilePath().has_value(); });
    EXPECT_EQ(*screen->selectFilePath(), "http://pics.example/p1.jpg");
    EXPECT_NE(screen->sendImageView().image(), nullptr);
    const RecordedRequest upload = server_->requestsFor(kUploadPath).at(0);
    EXPECT_EQ(upload.files.count("file"), 1u);

    int told = 0;
    platform::NotificationObservations heard;
    heard.observe(screens::kSendDiscussionSuccess, [&told](const platform::Notification&) { ++told; });
    serve(kSend, {{"status", "1"}});
    const std::size_t loads = requestsOf(kComments).size();
    send(*screen, "  好茶 & 好水 ");

    const RecordedRequest sent = requestsOf(kSend).at(0);
    EXPECT_EQ(sent.queryValue("photoInfoTabId"), "9");
    // The blanks at both ends arrive untouched. The & must be encoded on the way, or the value
    // would end at it and read "  好茶 ".
    EXPECT_EQ(sent.queryValue("comment"), "  好茶 & 好水 ");
    EXPECT_EQ(sent.queryValue("address"), "杭州");
    EXPECT_EQ(sent.queryValue("token"), "tok_1001");
    EXPECT_EQ(sent.queryValue("pic"), "http://pics.example/p1.jpg");
    EXPECT_EQ(sent.queryValue("memberId"), "m7");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(requestsOf(kComments).size(), loads + 1);
    EXPECT_EQ(screen->contentField().text(), "");
    // The address goes with the comment that used it, so the next comment starts without a
    // picture.
    EXPECT_FALSE(screen->selectFilePath().has_value());
}

// The compose bar rides the keyboard up by its height, the done bar on it included (less the bottom
// margin it covers), and back; the article's field carries the done bar just above the keys, whose
// button puts both away. The product's field has no bar.
TEST_F(CommentListTest, TheComposeBarRidesTheKeyboardAndTheDoneBarPutsItAway) {
    const auto screen = openComments();
    platform::Window& window = *screen->view()->window();
    const double listHeight = screen->discussTableView().frame().height();
    // At rest the bar starts where the list ends, so listHeight is also its resting position in
    // the sums below.
    EXPECT_EQ(screen->bottomView().frame().y(), listHeight);

    ASSERT_TRUE(screen->contentField().becomeFirstResponder());
    advance(1);
    // The 40 is the height of the done bar. With a list 400 high, a keyboard of 216 and a compose
    // bar of 44, the compose bar moves to 400 - 216 - 40 + 44 = 188.
    EXPECT_EQ(screen->bottomView().frame().y(),
              listHeight - platform::kKeyboardHeight - 40 + CommentListScreen::kComposeBarHeight);
    EXPECT_FALSE(screen->hideView().isHidden());
    const auto& toolbar = screen->contentField().inputAccessoryView();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(window.keyboard(), nullptr);
    // The done bar hangs in the window, not in the screen's view, so it has to be gone from there
    // once the keyboard is.
    EXPECT_EQ(toolbar->superview(), &window);
    EXPECT_EQ(toolbar->frame(), (platform::Rect{0, window.keyboard()->frame().y() - 40, 320, 40}));

    const auto buttons = platform::findViewsByKind(*toolbar, "Button");
    ASSERT_EQ(buttons.size(), 1u);
    // A null target gives window coordinates, which tapAt needs here; 5 in from the corner lands
    // inside the button.
    const platform::Rect done = buttons[0]->convertRect(buttons[0]->bounds(), nullptr);
    ASSERT_TRUE(platform::tapAt(window, {done.x() + 5, done.y() + 5}));
    advance(1);
    EXPECT_FALSE(screen->contentField().isFirstResponder());
    EXPECT_EQ(window.keyboard(), nullptr);
    EXPECT_EQ(toolbar->superview(), nullptr);
    EXPECT_TRUE(screen->hideView().isHidden());
    EXPECT_EQ(screen->bottomView().frame().y(), listHeight);

    const auto product = openComments("QuonProductListLayout1DetailDiscussListViewController");
    EXPECT_EQ(product->contentField().inputAccessoryView(), nullptr);
    ASSERT_TRUE(product->contentField().becomeFirstResponder());
    advance(1);
    // No done bar, so no 40: the same numbers give 228.
    EXPECT_EQ(product->bottomView().frame().y(),
              listHeight - platform::kKeyboardHeight + CommentListScreen::kComposeBarHeight);
}

TEST_F(CommentListTest, ACommentBeforeTheCityGoesWithoutAddress) {
    logIn();
    const auto screen = openComments();
    serve(kSend, {{"status", 1}});
    send(*screen, "好");
    // Values that aren't known are left out of the request, not sent empty.
    EXPECT_EQ(requestsOf(kSend).at(0).query.count("address"), 0u);
    EXPECT_EQ(requestsOf(kSend).at(0).query.count("pic"), 0u);
}

TEST_F(CommentListTest, BlankRefusedAndFailedCommentsSayWhy) {
    struct Case {
        const char* text;
        int status;  // 0: the transport fails; 414: the server finds the address too long
        Dictionary reply;
        const char* said;  // the alert, or the progress indicator's error
        bool alert;
    };
    // One screen goes through all the cases. A refusal without usable text, whether null or blank,
    // falls back to 评论失败, and a reply with no status counts as a refusal. The null text in the
    // last row stands for longComment.
    const Case cases[] = {
        {" \n ", 200, nullptr, "评论不能为空", true},
        {"好", 200, {{"status", 0}, {"result", "含有敏感词"}}, "含有敏感词", false},
        {"好", 200, {{"status", "0"}, {"result", nullptr}}, "评论失败", false},
        {"好", 200, {{"result", "  "}}, "评论失败", false},
        {"好", 0, nullptr, "加载失败", true},
        {nullptr, 414, nullptr, "内容太长，请删减后再试", true},
    };
    const std::string longComment(5000, 'x');
    logIn();
    const auto screen = openComments();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const std::string text = c.text != nullptr ? c.text : longComment;
        if (c.status == 0) {
            fail(kSend);
        } else if (c.status == 414) {
            server_->answerWithStatus(std::string("/Vornia/") + kSend, 414);
        } else {
            serve(kSend, c.reply);
        }
        send(*screen, text);
        if (c.alert) {
            ASSERT_NE(visibleAlert(), nullptr);
            EXPECT_EQ(visibleAlert()->message(), c.said);
            // Closed so that the next case can't read this alert as its own.
            visibleAlert()->tapButton(visibleAlert()->buttonTitleAtIndex(0));
            EXPECT_EQ(screen->contentField().text(), text);
        } else {
            EXPECT_EQ(screen->progressHUD()->mark(), platform::ProgressHudMark::Error);
            EXPECT_EQ(screen->progressHUD()->status(), c.said);
            EXPECT_EQ(screen->contentField().text(), c.text);  // the bar keeps what was typed
        }
    }
    // Six cases less the blank one; the failed and the 414 attempts are counted too.
    EXPECT_EQ(requestsOf(kSend).size(), 5u);  // the blank comment went nowhere
}

TEST_F(CommentListTest, WithoutAMemberTheLoginPromptShowsAndNothingIsSent) {
    const auto screen = openComments();
    send(*screen, "好");
    EXPECT_TRUE(requestsOf(kSend).empty());
    const auto& presented = window_->rootViewController()->presentedViewController();
    ASSERT_NE(presented, nullptr);
    // The prompt is a navigation controller around the login screen, so the class name is read
    // from its top screen.
    const auto* navigation = dynamic_cast<platform::NavigationController*>(presented.get());
    ASSERT_NE(navigation, nullptr);
    const auto* login = dynamic_cast<const screens::ClassNamedScreen*>(navigation->topViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->screenClassName(), "MemberLayout1ViewController");
}

TEST_F(CommentListTest, AFailedUploadSaysWhyAndAttachesNothing) {
    // The first message has a wording of its own; the other gets the general one.
    for (const auto& [reply, said] : {std::pair{R"({"status":0,"msg":"image upload too many"})", "上传太多"},
                                      std::pair{R"({"status":0,"msg":"bad"})", "上传图片失败"}}) {
        SCOPED_TRACE(said);
        serveUpload(reply);
        // A new screen each time, so the wait below can't be met by the error mark of the previous
        // pass.
        const auto screen = openComments();
        pickPicture(*screen);
        runUntil([&] { return screen->progressHUD()->mark() == platform::ProgressHudMark::Error; });
        EXPECT_EQ(screen->progressHUD()->status(), said);
        EXPECT_FALSE(screen->selectFilePath().has_value());
        EXPECT_FALSE(screen->pictureFlow()->isUploading());
    }
}

TEST_F(CommentListTest, AnUnavailableSourceAlertsAndTheSheetOffersBoth) {
    const auto screen = openComments();
    // The sheet offers the camera even when it is unavailable; the choice is answered with an
    // alert and no picker opens.
    platform::ImagePickerController::setSourceTypeAvailable(platform::ImagePickerSource::Camera, false);
    screen->imageButtonAction();
    const auto sheets = platform::findViewsByKind(*window_, "ActionSheet");
    ASSERT_EQ(sheets.size(), 1u);
    auto* sheet = dynamic_cast<platform::ActionSheet*>(sheets.front());
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->tapButton("拍照"));
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->title(), "无法连接相机");
    EXPECT_EQ(platform::ImagePickerController::presentedPicker(), nullptr);
}

// Every upload has a file of its own; a second pick replaces the first, whose file goes at once.
TEST_F(CommentListTest, EachPickUploadsAFileOfItsOwn) {
    // No answer ever comes, so the first upload is still under way when the second pick replaces
    // it.
    serveUpload("{}", /*silent=*/true);
    const auto screen = openComments();
    pickPicture(*screen);
    const std::string first = screen->pictureFlow()->uploadFile().value_or("");
    pickPicture(*screen);
    const std::string second = screen->pictureFlow()->uploadFile().value_or("");
    EXPECT_NE(first, second);
    EXPECT_FALSE(platform::FileManager::defaultManager().fileExists(first));
    EXPECT_TRUE(platform::FileManager::defaultManager().fileExists(second));
    stopServer();
    settle();
}

// Leaving the screen cancels its upload, removes its file and stops hearing of it.
TEST_F(CommentListTest, LeavingTheScreenCancelsItsUpload) {
    serveUpload("{}", /*silent=*/true);
    auto screen = openComments();
    pickPicture(*screen);
    const std::string file = screen->pictureFlow()->uploadFile().value_or("");
    ASSERT_TRUE(platform::FileManager::defaultManager().fileExists(file));
    // The server never answers: only a cancel ends the upload, which the queue tells as a failure.
    bool ended = false;
    platform::NotificationObservations heard;
    // 77 is the TabId that openComments() sets; the upload's failure notification is named with
    // it.
    heard.observe(uploadFailedNotification("77"), [&ended](const platform::Notification&) { ended = true; });

    // The window, the navigation and this test's own pointer can each keep the screen alive, so
    // all have to go before it is destroyed and its upload cancelled.
    platform::Application::shared().setKeyWindow(nullptr);
    window_.reset();
    navigation_.reset();
    screen.reset();
    // Checked before the run loop is turned: the file goes with the screen, while the failure
    // notice may still be on its way.
    EXPECT_FALSE(platform::FileManager::defaultManager().fileExists(file));
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&ended] { return ended; }, platform::Duration(15.0)));
    EXPECT_FALSE(cityLookupRunning());
    stopServer();
    settle();
}

}  // namespace
}  // namespace vorn::testing
