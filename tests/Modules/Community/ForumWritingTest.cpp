/*
 * Drives writing, listing, collecting and reporting forum topics through the real screens, against
 * a test server and the favourites store. The fixture serves a topic page for the list, and its
 * helpers log a member in, open the compose form and read or answer alerts. A test serves a reply,
 * calls a screen's action method, lets the pending work run with settle, advance or runUntil, and
 * then compares the recorded requests, the alert and the views. Replies have to be in place before
 * the action that asks for them, and an alert has to be answered before the next one is looked
 * for.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Community/ForumNotifications.h"
#include "Classes/Modules/Community/QuonforumCollectLayout1ViewController.h"
#include "Classes/Modules/Community/QuonforumLayout1ListViewController.h"
#include "Classes/Modules/Community/QuonforumMyPostLayout1Cell.h"
#include "Classes/Modules/Community/QuonforumMyPostLayout1ViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController.h"
#include "Classes/Screens/FavouritePages.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Classes/Widgets/ColorOfText.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/ProgressHud.h"
#include "Platform/UI/Screen.h"
#include "tests/Modules/Community/ForumTest.h"
#include "tests/Support/FailingRead.h"
#include "tests/Support/RepeatedText.h"

namespace vorn::testing {
namespace {

using community::QuonforumCollectLayout1ViewController;
using community::QuonforumMyPostLayout1Cell;
using community::QuonforumMyPostLayout1ViewController;
using Topics = community::QuonforumLayout1ListViewController;
using Report = information::QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController;

constexpr const char* kTopics = "forum_getTopicByPage.action";
constexpr const char* kAddTopic = "forum_addTopic.action";
constexpr const char* kDeleteTopic = "forum_delTopic.action";
constexpr const char* kComplaint = "tabs_sendComplaint.action";
// A full path, unlike the action names above, because it goes straight to server_ and not through
// the serve helper.
constexpr const char* kUploadPath = "/Vornia/imageUpload_uploadImage.action";

class ForumWritingTest : public ForumTest {
  protected:
    // The base sets up first, since serve needs what it builds. Topic 402 is the row that the
    // deletion test removes and whose id it expects in the request.
    void SetUp() override {
        ForumTest::SetUp();
        serve(kTopics, pageOf({topic(402, "泡茶")}, 1, 1, 5));
    }
    // Shows the list for section 301, the id that a topic sent from its form must carry. On return
    // the list has settled, so a test can count requests from a known state.
    std::shared_ptr<Topics> openTopics() {
        auto topics = showScreen<Topics>(community::kForumTopicListScreen, [](Topics& shown) {
            shown.setControllerInfo(forumInfo());
            shown.setSectionId("301");
        });
        settle();
        return topics;
    }
    // Logs in before opening the list, because the compose button presents the login instead of
    // the form when there is no member. The texts are set from code, so resetCount is called
    // afterwards to bring the count label in line with them.
    std::shared_ptr<Topics> openForm(const std::string& title, const std::string& text) {
        logIn("m7");
        auto topics = openTopics();
        topics->disscussButtonAction();
        topics->titileTextview().setText(title);
        topics->contentTextView().setText(text);
        topics->resetCount();
        return topics;
    }
    // Returns the message and closes the alert with button 0, so the next call does not find the
    // same alert again. With no alert up it returns an empty string, which lets a case state "no
    // problem" as "".
    std::string alertText() {
        platform::AlertView* alert = visibleAlert();
        if (alert == nullptr) {
            return {};
        }
        // Copied before the alert is dismissed, as the pointer does not own the alert.
        std::string text = alert->message();
        alert->dismissWithClickedButtonIndex(0, false);
        return text;
    }
    // Presses a button and lets the work it starts finish. In the deletion questions 0 keeps the
    // row and 1 removes it. A missing alert ends this helper only, and the calling test runs on
    // with the failure recorded.
    void answerAlert(int index) {
        ASSERT_NE(visibleAlert(), nullptr);
        visibleAlert()->dismissWithClickedButtonIndex(index, false);
        settle();
    }
};

// A Chinese character counts as one unit and a Latin letter as half: 80 of 茶 or 160 of "a" make 80
// and pass, while 81 of 茶 or 161 of "a" (80.5) are refused. A title or text of white space alone
// counts as missing.
TEST_F(ForumWritingTest, TitlesAndTextsAreCheckedInDisplayUnits) {
    struct Case {
        std::string title;
        std::string text;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {repeated("茶", 80), "正文", ""},
        {repeated("茶", 81), "正文", "标题最多输入80个字符"},
        {std::string(160, 'a'), "正文", ""},
        {std::string(161, 'a'), "正文", "标题最多输入80个字符"},
        {"  \n", "正文", "请输入标题"},
        {"标题", " ", "请输入内容"},
        {"标题", repeated("茶", 999) + "abc", "最多输入1000个字"},
    };
    // The server declines the topics that pass the check, so the form stays as it is and one form
    // can go through all the cases.
    serve(kAddTopic, {{"isSuccess", 0}});
    const auto topics = openForm("", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.substr(0, 12) + "|" + c.text.substr(0, 12));
        topics->titileTextview().setText(c.title);
        topics->contentTextView().setText(c.text);
        topics->sendButtonAction();
        // Read before settling, because the check answers at once without the server. For the
        // accepted titles the empty string means that no alert came up.
        EXPECT_EQ(alertText(), c.problem);
        settle();
    }
    topics->contentTextView().setText(repeated("茶", 999) + "abc");
    topics->resetCount();
    // 999 characters and three letters make 999 + 1.5 = 1000.5, which is over the limit and shows
    // as 1001. The label agrees with the refusal of the same text above.
    EXPECT_EQ(topics->countLabel().text(), "1001/1000");
    // Only the accepted cases were sent.
    EXPECT_EQ(requestsOf(kAddTopic).size(), 2U);
}

TEST_F(ForumWritingTest, WithoutAMemberTheComposeButtonPresentsTheLogin) {
    const auto topics = openTopics();
    topics->disscussButtonAction();
    EXPECT_EQ(presentedLogin(), "MemberLayout1ViewController");
    // The panel was not put on the screen behind the login.
    EXPECT_EQ(topics->discussview().superview(), nullptr);
}

// With the keyboard up, the title, the text and the buttons stand between the status bar and the keys,
// on a short screen (whose panel is shortened) as on a tall one.
TEST_F(ForumWritingTest, TheFormStaysOnScreenAboveTheKeyboard) {
    for (const double height : {480.0, 568.0}) {
        SCOPED_TRACE(height);
        // The size is set before the form is opened, so the list and its panel are laid out for
        // this height.
        platform::Screen::main().configure({320, height}, 2);
        const auto topics = openForm("", "");
        const platform::View& panel = topics->discussview();
        // Stops the clock early in the pop, while the presented transform still differs from its
        // final value. Half a second more brings it to identity.
        advance(0.05);
        EXPECT_LT(panel.presentedTransform().scaleX(), 0.1);  // the pop starts from nearly nothing
        advance(0.5);
        settle();
        EXPECT_TRUE(panel.presentedTransform().isIdentity());
        EXPECT_EQ(panel.frame().maxY(), height);

        topics->titileTextview().becomeFirstResponder();
        advance(1);
        settle();
        // The keyboard's frame is asked for with the height of the title's accessory view, since
        // that bar stands with the keys and takes room from the form.
        const double keyboardTop =
            platform::keyboardFrame(*window_, true,
                                    topics->titileTextview().inputAccessoryView()->frame().height())
                .y();
        for (const platform::View* part : std::initializer_list<const platform::View*>{
                 &topics->titileTextview(), &topics->contentTextView(), &topics->sendButton()}) {
            // The parts sit inside the panel, so their bounds are converted to window coordinates
            // before they are compared with the status bar and the keyboard.
            const platform::Rect shown = part->convertRect(part->bounds(), nullptr);
            EXPECT_GE(shown.y(), platform::Screen::main().applicationFrame().y());
            EXPECT_LE(shown.maxY(), keyboardTop);
        }
        // The panel's lower edge, at the bottom of the screen before, now rests on the keyboard.
        EXPECT_EQ(panel.frame().maxY(), keyboardTop);
        // Closes the form and lets it finish moving before the screen is given the next height.
        topics->cancelButtonAction();
        advance(1);
        settle();
    }
}

TEST_F(ForumWritingTest, AnAcceptedTopicIsSentWithItsFieldsAndTheForumIsTold) {
    // A reply with isSuccess 0 is a refusal although the request itself went through, and its
    // reason is shown in the progress HUD instead of an alert.
    serve(kAddTopic, {{"isSuccess", 0}, {"reason", "标题重复"}});
    const auto topics = openForm("新茶", "今年的龙井");
    topics->sendButtonAction();
    settle();
    RecordedRequest asked = requestsOf(kAddTopic).back();
    EXPECT_EQ(asked.queryValue("title"), "新茶");
    EXPECT_EQ(asked.queryValue("content"), "今年的龙井");
    EXPECT_EQ(asked.queryValue("sectionId"), "301");
    EXPECT_EQ(asked.queryValue("projectDB"), "prod");
    EXPECT_EQ(asked.queryValue("memberId"), "m7");
    EXPECT_EQ(asked.queryValue("customizeTabId"), kForumTabId);
    // Without a picture the key is left out altogether, not sent empty.
    EXPECT_EQ(asked.query.count("pic"), 0U);
    // Declined: what the member wrote stays.
    EXPECT_EQ(topics->progressHUD()->status(), "标题重复");
    EXPECT_EQ(topics->titileTextview().text(), "新茶");
    EXPECT_EQ(topics->contentTextView().text(), "今年的龙井");

    // Names are collected in the order they arrive, so the comparison below fails on a wrong order
    // and on a notification posted twice. The vector is declared before the observations and so
    // outlives the callbacks that write to it.
    std::vector<std::string> told;
    platform::NotificationObservations heard;
    for (const char* name : {community::kForumTopicPosted, community::kPublishDiscussionSuccess,
                             community::kShouldRefreshListData}) {
        // The name is captured by value, because the loop variable is gone by the time the
        // notification arrives.
        heard.observe(name, [&told, name](const platform::Notification&) { told.emplace_back(name); });
    }
    serve(kAddTopic, {{"isSuccess", 1}, {"reason", ""}});
    // The list was already read when the screen opened, so the reload after posting is measured
    // against this count.
    const std::size_t pagesBefore = requestsOf(kTopics).size();
    topics->sendButtonAction();
    settle();
    EXPECT_EQ(told,
              (std::vector<std::string>{community::kForumTopicPosted, community::kPublishDiscussionSuccess,
                                        community::kShouldRefreshListData}));
    // Acceptance clears the form and its count, where the refusal above left both texts in place.
    EXPECT_EQ(topics->titileTextview().text(), "");
    EXPECT_EQ(topics->countLabel().text(), "0/1000");
    EXPECT_EQ(requestsOf(kTopics).size(), pagesBefore + 1);
    // The reload starts from the first page again.
    EXPECT_EQ(requestsOf(kTopics).back().queryValue("current"), "1");
}

// The picture button's title shows only where no picture does: not over the bundle's "no picture"
// picture, nor over the picked picture's preview.
TEST_F(ForumWritingTest, ThePictureButtonsTitleShowsOnlyWithoutAPicture) {
    auto withoutPicture = openForm("", "");  // the test bundle has no "upimage.png"
    EXPECT_EQ(withoutPicture->UpImageButton().currentTitle(), "图片");
    EXPECT_EQ(withoutPicture->photoImageView().image(), nullptr);

    // Puts a real picture in the bundle under the name the button looks for. The form opened after
    // this finds it, while the one above was opened without it.
    platform::GraphicsContext context({60, 60}, true, 1);
    bundle_.write("upimage.png", context.makeImage()->pngData());
    Reply stored;
    stored.body = R"({"status": true, "url": "http://pictures/p1.png"})";
    server_->serve(kUploadPath, stored);
    const auto topics = openForm("新茶", "配图");
    EXPECT_EQ(topics->UpImageButton().currentTitle(), "");
    // Asserted, not just expected, because the next line reads the image's name.
    ASSERT_NE(topics->photoImageView().image(), nullptr);
    EXPECT_EQ(topics->photoImageView().image()->name(), "upimage.png");

    topics->pictureFlow()->pickFrom(platform::ImagePickerSource::PhotoLibrary);
    ASSERT_NE(platform::ImagePickerController::presentedPicker(), nullptr);
    ASSERT_TRUE(platform::ImagePickerController::presentedPicker()->pickImageFile(
        sourcePath("examples/demo/server/pictures/tea1.png")));
    advance(1);
    // The address is there only once the upload's reply has come back through the test server, so
    // the wait is for that result and not for a fixed time.
    runUntil([&] { return topics->selectFilePath().has_value(); });
    EXPECT_EQ(topics->UpImageButton().currentTitle(), "");
    ASSERT_NE(topics->photoImageView().image(), nullptr);
    // The preview has replaced the bundle's picture, and the title stays empty as before.
    EXPECT_NE(topics->photoImageView().image()->name(), "upimage.png");
}

// Covers both sides of the wait: while an upload is under way a topic is held back with an alert,
// and once the address is known the topic goes out with it.
TEST_F(ForumWritingTest, ATopicWaitsForItsPictureAndThenCarriesItsAddress) {
    Reply never;
    // The server takes the upload but does not answer, which keeps it under way for as long as the
    // test needs.
    never.silent = true;
    server_->serve(kUploadPath, never);
    serve(kAddTopic, {{"isSuccess", 1}});
    const auto topics = openForm("新茶", "配图");
    topics->pictureFlow()->pickFrom(platform::ImagePickerSource::PhotoLibrary);
    ASSERT_NE(platform::ImagePickerController::presentedPicker(), nullptr);
    ASSERT_TRUE(platform::ImagePickerController::presentedPicker()->pickImageFile(
        sourcePath("examples/demo/server/pictures/tea1.png")));
    advance(1);
    settle();
    topics->sendButtonAction();
    EXPECT_EQ(alertText(), "图片正在上传，请稍后发送");
    // The topic is not queued for later either: nothing has reached the server.
    EXPECT_TRUE(requestsOf(kAddTopic).empty());

    Reply stored;
    stored.body = R"({"status": true, "url": "http://pictures/p1.png"})";
    server_->serve(kUploadPath, stored);
    // Picking again starts a new upload, and this one is answered. The first never is, so its
    // address cannot be the one that arrives.
    topics->pictureFlow()->pickFrom(platform::ImagePickerSource::PhotoLibrary);
    ASSERT_TRUE(platform::ImagePickerController::presentedPicker()->pickImageFile(
        sourcePath("examples/demo/server/pictures/tea1.png")));
    advance(1);
    runUntil([&] { return topics->selectFilePath().has_value(); });
    topics->sendButtonAction();
    settle();
    ASSERT_EQ(requestsOf(kAddTopic).size(), 1U);
    EXPECT_EQ(requestsOf(kAddTopic).back().queryValue("pic"), "http://pictures/p1.png");
    // The address is dropped after an accepted topic, otherwise the next topic would carry the
    // same picture.
    EXPECT_FALSE(topics->selectFilePath().has_value());
}

TEST_F(ForumWritingTest, MyTopicsAreAskedByMemberAndDeletedAfterTheQuestion) {
    using MyTopics = QuonforumMyPostLayout1ViewController;
    // Without a member nothing is asked: the server would list everyone's topics.
    showScreen<MyTopics>(community::kForumMyTopicsScreen);
    settle();
    EXPECT_TRUE(requestsOf(kTopics).empty());

    logIn("m7");
    const auto mine = showScreen<MyTopics>(community::kForumMyTopicsScreen);
    settle();
    // Exactly one request also shows that the screen opened without a member has still asked for
    // nothing.
    ASSERT_EQ(requestsOf(kTopics).size(), 1U);
    const RecordedRequest asked = requestsOf(kTopics).back();
    EXPECT_EQ(asked.queryValue("memberId"), "m7");
    EXPECT_EQ(asked.queryValue("projectDB"), "prod");
    EXPECT_EQ(asked.queryValue("current"), "1");
    // The list goes by member across sections, so no section id may narrow it.
    EXPECT_EQ(asked.query.count("sectionId"), 0U);
    EXPECT_EQ(mine->title(), "我的帖子");

    serve(kDeleteTopic, {{"status", 1}});
    mine->commitEditingStyle(mine->dataTableView(), platform::TableViewCellEditingStyle::Delete, 0);
    // Button 0 declines the question, and no deletion is sent.
    answerAlert(0);
    EXPECT_TRUE(requestsOf(kDeleteTopic).empty());
    mine->commitEditingStyle(mine->dataTableView(), platform::TableViewCellEditingStyle::Delete, 0);
    answerAlert(1);
    ASSERT_EQ(requestsOf(kDeleteTopic).size(), 1U);
    const RecordedRequest deleted = requestsOf(kDeleteTopic).back();
    EXPECT_EQ(deleted.queryValue("topicId"), "402");
    // The deletion names the topic and nothing more about the member or project. The other two
    // keys are the only ones allowed beside it.
    for (const auto& [key, value] : deleted.query) {
        EXPECT_TRUE(key == "topicId" || key == "jsoncallback" || key == "appId") << key;
    }
    // One read on opening and one after the deletion: the list is asked for again and not merely
    // shortened on the screen.
    EXPECT_EQ(requestsOf(kTopics).size(), 2U);
}

TEST_F(ForumWritingTest, AMyTopicRowShowsTheDayAlone) {
    QuonforumMyPostLayout1Cell cell;
    cell.setDataInfo(topic(1, "标题", true));
    EXPECT_EQ(cell.datalable().text(), "2026-04-02");
    // The right edge is checked, x plus width, so the day must end at 312 whatever width its text
    // takes.
    EXPECT_DOUBLE_EQ(cell.datalable().frame().x() + cell.datalable().frame().width(), 312);
    EXPECT_FALSE(cell.topLable().isHidden());
    // The caption of the counts, in the row's grey, before them.
    EXPECT_EQ(cell.countLabel().superview(), &cell.contentView());
    EXPECT_FALSE(cell.countLabel().text().empty());
    EXPECT_EQ(cell.countLabel().textColor(), colorOfText("#808080"));
    // The caption has to end before the first count begins, or the two would overlap.
    EXPECT_LE(cell.countLabel().frame().x() + cell.countLabel().frame().width(),
              cell.readtimeslable().frame().x());
}

// Favourites are kept by member and by kind, and the list must respect both: another member's
// topic and a product are stored beside the two topics expected.
TEST_F(ForumWritingTest, CollectedTopicsAreThisMembersForumFavouritesNewestFirst) {
    VornStoreDao& favourites = VornStoreDao::sharedDao();
    logIn("other");
    // The store files an entry under the member logged in at that moment, so the order of logIn
    // and addStoreInfo matters here.
    favourites.addStoreInfo(topic(1, "别人的"), VornStoreDao::kForumTopic);
    logIn("m7");
    favourites.addStoreInfo(topic(2, "先收藏"), VornStoreDao::kForumTopic);
    favourites.addStoreInfo(topic(3, "后收藏"), VornStoreDao::kForumTopic);
    // Has the same id as a topic, so a list or a removal that went by id alone would mix the two
    // up.
    favourites.addStoreInfo(topic(3, "同号商品"), VornStoreDao::kProduct);
    const auto collected =
        showScreen<QuonforumCollectLayout1ViewController>(community::kForumCollectedScreen);
    settle();
    EXPECT_EQ(titlesOf(collected->dataSource()), (std::vector<std::string>{"后收藏", "先收藏"}));
    EXPECT_TRUE(collected->hideView().isHidden());

    // Removes row 0 twice, because after the first removal the remaining topic moves up into its
    // place.
    for (int round = 0; round < 2; ++round) {
        collected->storeTableView().dataSource()->commitEditingStyle(
            collected->storeTableView(), platform::TableViewCellEditingStyle::Delete, {0, 0});
        answerAlert(1);
    }
    EXPECT_TRUE(collected->dataSource().empty());
    EXPECT_FALSE(collected->hideView().isHidden());
    // The product of the same id stays collected.
    EXPECT_EQ(favourites.loadStoreListForType(VornStoreDao::kProduct).value().size(), 1U);
}

// Collected topics that cannot be read are never said to be none: once the alert is answered the panel
// still says they cannot be read, and the topics show once a read succeeds.
TEST_F(ForumWritingTest, CollectedTopicsThatCannotBeReadAreNeverSaidToBeNone) {
    VornStoreDao& favourites = VornStoreDao::sharedDao();
    logIn("m7");
    favourites.addStoreInfo(topic(2, "先收藏"), VornStoreDao::kForumTopic);
    favourites.addStoreInfo(topic(3, "后收藏"), VornStoreDao::kForumTopic);
    // Declared outside the block so that the screen lives on after the reads have stopped failing.
    std::shared_ptr<QuonforumCollectLayout1ViewController> collected;
    {
        // The first page's read and its one more try, then those of the reading on near the end.
        const FailingRead reads(1, 4);
        // The connection is opened while reads fail and then handed to the store. It opens the
        // same database file, so both topics are still there for the later read.
        auto database = std::make_shared<platform::Database>(DB::databasePath());
        ASSERT_TRUE(database->open());
        favourites.setDb(std::move(database));
        collected = showScreen<QuonforumCollectLayout1ViewController>(community::kForumCollectedScreen);
    }
    settle();
    // More than one failed read may leave an alert, so they are answered until none is up, and
    // each must say the same thing.
    while (visibleAlert() != nullptr) {
        EXPECT_EQ(visibleAlert()->message(), screens::kFavouritesUnreadableText);
        answerAlert(0);
    }
    EXPECT_TRUE(collected->dataSource().empty());
    EXPECT_FALSE(collected->hideView().isHidden());
    EXPECT_EQ(collected->panelMessage().text(), screens::kFavouritesUnreadableText);

    // Reads work again now that the failing scope has ended. The same screen recovers by loading
    // anew, without being reopened.
    collected->initData();
    EXPECT_EQ(titlesOf(collected->dataSource()), (std::vector<std::string>{"后收藏", "先收藏"}));
    EXPECT_TRUE(collected->hideView().isHidden());
}

// However many topics a member collected, the list opens on a page of them and reads on as it is
// scrolled near the end of those read; a removal deep in the list keeps the rows read and the place.
TEST_F(ForumWritingTest, ManyCollectedTopicsAreReadAPageAtATimeAndARemovalKeepsThePlace) {
    constexpr int kCollected = 60;
    VornStoreDao& favourites = VornStoreDao::sharedDao();
    logIn("m7");
    // One transaction around the sixty inserts spares a separate commit for each of them.
    ASSERT_TRUE(favourites.db()->executeUpdate("BEGIN"));
    for (int id = 1; id <= kCollected; ++id) {
        favourites.addStoreInfo(topic(id, "帖子" + std::to_string(id)), VornStoreDao::kForumTopic);
    }
    ASSERT_TRUE(favourites.db()->executeUpdate("COMMIT"));
    const auto collected =
        showScreen<QuonforumCollectLayout1ViewController>(community::kForumCollectedScreen);
    settle();
    platform::TableView& list = collected->storeTableView();
    const auto shown = [&collected] {
        return titlesOf(collected->dataSource());
    };
    ASSERT_FALSE(collected->dataSource().empty());
    EXPECT_LE(collected->dataSource().size(), static_cast<std::size_t>(screens::FavouritePages::kReadAtOnce));
    // The ids rise in the order of collecting, so the newest, 60, comes first.
    EXPECT_EQ(shown().front(), "帖子60");

    // The offset is worked out from the content size on each call, since the list grows as further
    // pages are read.
    const auto scrollToTheEnd = [&] {
        list.setContentOffset({0, list.contentSize().height - list.bounds().height()});
        settle();
    };
    scrollToTheEnd();
    // One scroll must not read everything, otherwise the paging would go unnoticed with these
    // sixty topics.
    EXPECT_FALSE(collected->readToTheEnd());
    EXPECT_LT(collected->dataSource().size(), static_cast<std::size_t>(kCollected));
    // The number of scrolls is bounded, so a list that stops reading on fails the assertion below
    // instead of looping for ever.
    for (int scrolls = 0; !collected->readToTheEnd() && scrolls < kCollected; ++scrolls) {
        scrollToTheEnd();
    }
    ASSERT_TRUE(collected->readToTheEnd());
    std::vector<std::string> newestFirst;
    for (int id = kCollected; id >= 1; --id) {
        newestFirst.push_back("帖子" + std::to_string(id));
    }
    EXPECT_EQ(shown(), newestFirst);
    EXPECT_EQ(list.numberOfRows(0), kCollected);

    // Twenty rows down, far enough that a list jumping back to its top after the removal would be
    // noticed.
    const platform::Point place = {0, 20 * QuonforumMyPostLayout1Cell::kRowHeight};
    list.setContentOffset(place);
    settle();
    list.dataSource()->commitEditingStyle(list, platform::TableViewCellEditingStyle::Delete, {0, 25});
    answerAlert(1);
    // Row 25 counted down from 60 is topic 60 - 25 = 35. It must be missing from the rows here and
    // from the store in the last check.
    newestFirst.erase(newestFirst.begin() + 25);
    EXPECT_EQ(shown(), newestFirst);
    EXPECT_EQ(list.numberOfRows(0), kCollected - 1);
    EXPECT_EQ(list.contentOffset().y, place.y);
    EXPECT_FALSE(favourites.isExistStoreInfo(topic(kCollected - 25, ""), VornStoreDao::kForumTopic).value());
}

TEST_F(ForumWritingTest, BothReportScreensSendTheReasonOnceAndLeaveAfterAnAcceptedReport) {
    struct Case {
        const char* screen;
        const char* memberId;  // the forum names the reporter, the circle the post's author
    };
    serve(kComplaint, {{"status", 1}, {"result", "举报成功"}});
    for (const Case& c : {Case{"QuonforumLayout1ReportViewController", "m7"},
                          Case{"CircleLayout1ReportViewController", "author9"}}) {
        SCOPED_TRACE(c.screen);
        // Requests add up over both passes, so each pass counts from its own start.
        const std::size_t before = requestsOf(kComplaint).size();
        // A screen beneath the report gives it somewhere to return to when it leaves.
        const auto root = showScreen<QuonforumCollectLayout1ViewController>(community::kForumCollectedScreen);
        // Both names are created through the registry and must yield the same report class.
        auto report = std::dynamic_pointer_cast<Report>(context_->screenRegistry().create(c.screen));
        ASSERT_NE(report, nullptr);
        report->setControllerInfo(forumInfo());
        report->setCommentId("402");
        report->setMemberId(c.memberId);
        navigation_->pushViewController(report, false);
        settle();
        report->reportTypeAction(12);
        report->submitAction();
        report->submitAction();  // in flight: nothing more is sent
        settle();
        const auto asked = requestsOf(kComplaint);
        ASSERT_EQ(asked.size(), before + 1);
        // Choice 12 is the third reason, index 2 of the labels, and what is sent is the text shown
        // there, not the number.
        EXPECT_EQ(asked.back().queryValue("reason"), report->reasonLabels()[2]->text());
        EXPECT_EQ(asked.back().queryValue("memberId"), c.memberId);
        EXPECT_EQ(asked.back().queryValue("commentId"), "402");
        // The key has a small "t" here, unlike the customizeTabId sent with a new topic, and query
        // keys are matched exactly.
        EXPECT_EQ(asked.back().queryValue("customizetabId"), kForumTabId);
        // Push token and project id joined by an underscore.
        EXPECT_EQ(asked.back().queryValue("token"), "tok_1001");
        // The screen stays until the alert is answered. Only then does the one beneath come back.
        EXPECT_EQ(topScreen(), report.get());
        ASSERT_NE(visibleAlert(), nullptr);
        EXPECT_EQ(visibleAlert()->message(), "举报成功");
        answerAlert(0);
        EXPECT_EQ(topScreen(), root.get());
    }
}

// The token is the push token joined with the project id: without either there is none to send.
TEST_F(ForumWritingTest, WithoutAPushTokenOrAProjectIdAReportLeavesTheTokenOut) {
    const struct {
        std::optional<std::string> pushToken;
        const char* projectId;
    } cases[] = {{std::nullopt, "1001"}, {"tok", ""}};
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projectId);
        // The token is copied into the provider, because the fixture's context outlives the cases
        // declared in this test.
        context_->setDeviceTokenProvider([token = c.pushToken] { return token; });
        auto project = std::make_shared<ProjectInfo>();
        project->projectID = c.projectId;
        context_->setProjectInfo(project);
        serve(kComplaint, {{"status", 0}, {"result", "已举报过"}});
        const auto report = showScreen<Report>("QuonforumLayout1ReportViewController", [](Report& shown) {
            shown.setControllerInfo(forumInfo());
            shown.setCommentId("402");
        });
        report->reportTypeAction(10);
        report->submitAction();
        settle();
        // One request is expected per pass, so the running count rises by one each time.
        ASSERT_EQ(requestsOf(kComplaint).size(), ++sent);
        EXPECT_EQ(requestsOf(kComplaint).back().query.count("token"), 0U);
        // A refusal also ends the sending state, which would otherwise block a further attempt.
        EXPECT_FALSE(report->isReporting());
    }
}

// A topic whose request failed stays written, and a failure that means the text is too long says so.
TEST_F(ForumWritingTest, AFailedTopicSaysWhyAndKeepsItsTitleAndText) {
    // A single form goes through all the failures, so each attempt sends what the one before it
    // left in place.
    const auto topics = openForm("新茶", "今年的龙井");
    for (const RequestFailure& failure : requestFailures("网络错误")) {
        SCOPED_TRACE(failure.status);
        fail(kAddTopic, failure.status);
        topics->sendButtonAction();
        settle();
        // Reading the alert also closes it, so the next failure is judged by its own message.
        EXPECT_EQ(alertText(), failure.said);
        EXPECT_EQ(topics->titileTextview().text(), "新茶");
        EXPECT_EQ(topics->contentTextView().text(), "今年的龙井");
    }
}

}  // namespace
}  // namespace vorn::testing
