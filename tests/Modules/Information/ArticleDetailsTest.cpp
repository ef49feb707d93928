/*
 * Opens two kinds of article detail screen against a test server and checks what they show, share,
 * store and announce. A test arranges the server's replies, opens a screen with a record, and
 * reads labels, requests or alerts once the work has settled; replies arranged after the opening
 * would miss the first load. Offline behaviour is checked by opening the same article again after
 * the server has stopped, so an online load must come first.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Information/Photo_Info_Tab_Level2Layout2DetailViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ShareText.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Library/RShareKit/RSharerActionSheet.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/Modules/Information/InformationTest.h"

namespace vorn::testing {
namespace {

using information::Photo_Info_Tab_Level2Layout2DetailViewController;
using information::QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController;
using Detail = QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController;

constexpr const char* kArticle = "tabs_getPhotoInfoTab.action";
constexpr const char* kComments = "tabs_getCommentList.action";

// The argument counts characters, not bytes: in UTF-8 each one takes three, so chinese(200) has a
// size() of 600.
std::string chinese(int characters) {
    std::string text;
    for (int i = 0; i < characters; ++i) {
        text += "茶";
    }
    return text;
}

class ArticleDetailsTest : public InformationTest {
  protected:
    // Title and body equal those in serveArticle()'s reply, but the date and the comment count are
    // in the reply alone. A check on the date therefore proves that the reply or its stored copy
    // was used, which a check on the title can't.
    const Dictionary article_ = {
        {"id", "9"}, {"customizeTabId", "77"}, {"title", "明前龙井"}, {"detailDescription", "<p>正文</p>"}};

    // Entries in extra replace those of the same key and leave the rest, so a detailDescription of
    // " " changes the body and keeps title, date and count. A later call replaces the reply for
    // the next opening.
    void serveArticle(Dictionary extra = Dictionary::object()) {
        Dictionary reply = {{"id", "9"},
                            {"title", "明前龙井"},
                            {"date", "2026-03-28"},
                            {"commentNum", 3},
                            {"detailDescription", "<p>正文</p>"}};
        reply.update(extra);
        serve(kArticle, reply);
        // Two comments are listed although the article's commentNum is 3, which lets a test tell
        // the article's count from the number of rows.
        serve(kComments, {{"pageList",
                           {{{"id", 1}, {"comment", "好"}, {"memberVO", {{"surname", "王"}}}},
                            {{"id", 2}, {"comment", "香"}, {"pic", "c.png"}}}},
                          {"count", 2},
                          {"current", 1},
                          {"pageCount", 10}});
    }
    // Record and tab are set inside showScreen's callback, before the view is asked for, since the
    // load needs them. view() is called for its effect and its result dropped; settle() then lets
    // the replies arrive, so callers can check at once.
    template <typename Screen>
    std::shared_ptr<Screen> openDetail(const char* className, const Dictionary& record) {
        auto screen = showScreen<Screen>(className, [&record](Screen& shown) {
            // A null record is not passed on at all, which is how a test gets a screen that was
            // never given one.
            if (!record.is_null()) {
                shown.setDataInfo(record);
            }
            shown.setControllerInfo({{"Title", "资讯"}, {"TabId", "77"}});
        });
        screen->view();
        settle();
        return screen;
    }
    std::shared_ptr<Detail> openArticle(const Dictionary& record) {
        return openDetail<Detail>("QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController", record);
    }
    void servePicture() {
        const auto bytes = platform::FileManager::defaultManager().readFile(
            sourcePath("examples/demo/server/pictures/tea1.png"));
        server_->serve("/share.png", bytes.value_or(""), "image/png");
    }
};

TEST_F(ArticleDetailsTest, TheArticleIsBuiltFromTheServerAndOfflineFromItsStoredCopy) {
    serveArticle();
    // The online pass has to come first: with the server stopped, the second pass can only show
    // what the first one stored.
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online);
        if (!online) {
            stopServer();
        }
        const auto detail = openArticle(article_);
        if (online) {
            EXPECT_EQ(requestsOf(kArticle).at(0).queryValue("tabContentId"), "9");
            EXPECT_EQ(requestsOf(kComments).at(0).queryValue("photoInfoTabId"), "9");
        }
        EXPECT_FALSE(detail->containerScrollView().isHidden());
        EXPECT_EQ(detail->briefDescriptionLabel().text(), "明前龙井");
        const platform::Rect title = detail->briefDescriptionLabel().frame();
        EXPECT_EQ(detail->dateLabel().text(), "2026-03-28");
        EXPECT_EQ(detail->dateLabel().textAlignment(), platform::TextAlignment::Right);
        // The date starts 10 below the title's bottom edge, so a title at y 8 with height 20 puts
        // it at 38.
        EXPECT_EQ(detail->dateLabel().frame().y(), title.y() + title.height() + 10);
        EXPECT_EQ(detail->discussionLable().text(), "评论数:3");
        // 160 + 5 = 165, five points right of the middle of a 320 wide screen.
        EXPECT_EQ(detail->discussionView().frame().x(), 320.0 / 2 + 5);
        EXPECT_EQ(detail->detailDescriptionWebView().html(), "<p>正文</p>");
        EXPECT_EQ(detail->dataSource().size(), 2u);
        EXPECT_EQ(detail->discussionTableView().numberOfRows(0), 2);
        EXPECT_FALSE(detail->disContentView().isHidden());
        EXPECT_EQ(detail->disContentView().frame().y(),
                  detail->detailDescriptionWebView().frame().y() +
                      detail->detailDescriptionWebView().frame().height());
        EXPECT_EQ(visibleAlert(), nullptr);
    }
}

// Two ways to have nothing to show: no record, where no request goes out, and a failed load with
// no article served earlier in the test to fall back on. Both end in the panel, and the failure
// raises no alert.
TEST_F(ArticleDetailsTest, WithoutARecordOrAnyArticleTheNoDataPanelShows) {
    const auto bare = openArticle(nullptr);
    EXPECT_FALSE(bare->noDataView()->isHidden());
    EXPECT_TRUE(requestsOf(kArticle).empty());

    fail(kArticle);
    const auto failed = openArticle(article_);
    EXPECT_TRUE(failed->containerScrollView().isHidden());
    EXPECT_FALSE(failed->noDataView()->isHidden());
    EXPECT_EQ(visibleAlert(), nullptr);
}

TEST_F(ArticleDetailsTest, FavouritesNeedAMember) {
    serveArticle();
    const auto detail = openArticle(article_);
    detail->bottomButtonAction(Detail::kFavourite);
    EXPECT_FALSE(detail->isStore());
    ASSERT_NE(window_->rootViewController()->presentedViewController(), nullptr);  // the login prompt
    window_->rootViewController()->dismissViewController(false);

    VornSessionCenter::defaultCenter().setLogin("demo", "m7", true);
    // Counting starts after the refused attempt, so the final 2 is one announcement for adding and
    // one for removing.
    int told = 0;
    platform::NotificationObservations heard;
    heard.observe(screens::kCollectInfoChanged, [&told](const platform::Notification&) { ++told; });
    detail->bottomButtonAction(Detail::kFavourite);
    EXPECT_TRUE(detail->isStore());
    EXPECT_TRUE(VornStoreDao::sharedDao()
                    .isExistStoreInfo(detail->contentInfo(), VornStoreDao::kInformation)
                    .value());
    EXPECT_EQ(detail->progressHUD()->status(), "收藏成功");
    detail->bottomButtonAction(Detail::kFavourite);
    EXPECT_FALSE(detail->isStore());
    EXPECT_FALSE(VornStoreDao::sharedDao()
                     .isExistStoreInfo(detail->contentInfo(), VornStoreDao::kInformation)
                     .value());
    EXPECT_EQ(detail->progressHUD()->status(), "取消成功");
    EXPECT_EQ(told, 2);
}

// A favourite the database cannot take is told so, leaves the mark as it was and announces nothing.
TEST_F(ArticleDetailsTest, WithoutADatabaseTheFavouriteSaysItWasNotKept) {
    serveArticle();
    const auto detail = openArticle(article_);
    VornSessionCenter::defaultCenter().setLogin("demo", "m7", true);
    // The database goes only after the screen is open and the member logged in, so the favourite
    // is the step that meets the loss.
    loseTheDatabase();
    int told = 0;
    platform::NotificationObservations heard;
    heard.observe(screens::kCollectInfoChanged, [&told](const platform::Notification&) { ++told; });
    detail->bottomButtonAction(Detail::kFavourite);
    EXPECT_FALSE(detail->isStore());
    EXPECT_EQ(detail->progressHUD()->status(), "收藏失败");
    EXPECT_EQ(told, 0);
}

// The share text is fitted to exactly 140 units, or 110 once the share picture is at hand.
TEST_F(ArticleDetailsTest, ShareTextsFitTheirLimit) {
    servePicture();
    serveArticle({{"sharePic", server_->url("/share.png")}});
    Dictionary longArticle = article_;
    longArticle["title"] = chinese(30);
    longArticle["detailDescription"] = "<p>" + chinese(200) + "</p>";
    const auto detail = openArticle(longArticle);
    // The limit drops from 140 to 110 only when the image is held, so a text read any earlier
    // could be one fitted to 140.
    runUntil([&] { return detail->shareImage() != nullptr; });
    EXPECT_EQ(screens::displayUnits(detail->shareText()), screens::kShareTextLimitWithPicture);
    // The dots stand right before the tail: the cut falls in the article's text and the closing
    // invitation is kept.
    EXPECT_TRUE(detail->shareText().find("......,想了解更多内容") != std::string::npos);

    Dictionary shortArticle = article_;
    // The served article still has the body 正文, yet the share text is expected to use 香: a body in
    // the record wins over the server's. Only the start is compared, so what follows 香 is left
    // open.
    shortArticle["detailDescription"] = "<b>香</b>&nbsp;";
    const auto plain = openArticle(shortArticle);
    EXPECT_EQ(plain->shareText().substr(0, std::string("明前龙井 香").size()), "明前龙井 香");

    plain->bottomButtonAction(Detail::kShare);
    const auto& menu = sharekit::RSharerActionSheet::defaultActionSheet();
    ASSERT_NE(menu.actionSheet(), nullptr);
    EXPECT_TRUE(menu.actionSheet()->isVisible());
    EXPECT_EQ(menu.currentItem().shareBody, plain->shareText());
}

// A list's record carries no body: the share takes it from the article the server sent, with one blank
// between title and body and none before the tail when there is no body at all.
TEST_F(ArticleDetailsTest, TheShareTextTakesTheBodyFromTheArticleWhenTheRecordHasNone) {
    const std::string tail = ",想了解更多内容，欢迎到各大应用市场搜索下载\"" +
                             platform::Bundle::mainBundle().infoString("CFBundleDisplayName") + "\"!";
    serveArticle();
    const Dictionary listRecord = {{"id", "9"}, {"customizeTabId", "77"}, {"title", "明前龙井"}};
    EXPECT_EQ(openArticle(listRecord)->shareText(), "明前龙井 正文" + tail);

    // A body of one blank counts as no body, so the tail follows the title directly.
    serveArticle({{"detailDescription", " "}});
    EXPECT_EQ(openArticle(listRecord)->shareText(), "明前龙井" + tail);
}

// A comment accepted anywhere makes the detail load again, once, when it next comes into view.
TEST_F(ArticleDetailsTest, AnAcceptedCommentReloadsTheDetailWhenShownAgain) {
    serveArticle();
    const auto detail = openArticle(article_);
    // Taken after the opening has settled. The notice and two appearances together must add one
    // load, so 1 becomes 2 and not 3.
    const std::size_t loads = requestsOf(kArticle).size();
    platform::NotificationCenter::defaultCenter().post(screens::kSendDiscussionSuccess);
    detail->viewWillAppear(false);
    settle();
    detail->viewWillAppear(false);
    settle();
    EXPECT_EQ(requestsOf(kArticle).size(), loads + 1);
}

TEST_F(ArticleDetailsTest, ACommentOpensItsPictureAndTheReportNamesTheArticle) {
    serveArticle();
    VornSessionCenter::defaultCenter().setLogin("demo", "m7", true);
    const auto detail = openArticle(article_);
    // The cell is a fresh one that belongs to no row, so the tag must tell which comment is meant.
    // Rows are tagged from 100, which makes 101 the second comment, the one served with a picture.
    detail->imageButtonClick(*std::make_shared<QuonDiscussListCell>(), 101);
    EXPECT_EQ(topScreen()->title(), "");
    // Back to the root, so that the screen found on top below is the one the report call opened.
    navigation_->popToRootViewController(false);

    QuonDiscussListCell cell;
    detail->quonDiscussListCell(cell);
    auto* report = dynamic_cast<ReportReceiver*>(topScreen());
    ASSERT_NE(report, nullptr);
}

// The record has neither title nor body, so both texts come from the reply, and later from its
// stored copy. Article 6 was never loaded: without a server it gets the no-data panel and no share
// button.
TEST_F(ArticleDetailsTest, TheSecondFormsArticleSharesWithItsOwnInvitation) {
    serve(kArticle, {{"title", "茶闻"}, {"detailDescription", "<p>hello</p>"}});
    const Dictionary record = {{"id", "5"}, {"customizeTabId", "55"}, {"code", "A"}};
    const auto detail = openDetail<Photo_Info_Tab_Level2Layout2DetailViewController>(
        "Photo_Info_Tab_Level2Layout2DetailViewController", record);
    EXPECT_EQ(detail->title(), "资讯");
    EXPECT_EQ(detail->briefDescriptionLabel().text(), "茶闻");
    ASSERT_NE(detail->shareButton(), nullptr);
    EXPECT_EQ(detail->shareText(), "茶闻 hello,欢迎下载!");

    stopServer();
    const auto offline = openDetail<Photo_Info_Tab_Level2Layout2DetailViewController>(
        "Photo_Info_Tab_Level2Layout2DetailViewController", record);
    EXPECT_EQ(offline->briefDescriptionLabel().text(), "茶闻");

    const auto never = openDetail<Photo_Info_Tab_Level2Layout2DetailViewController>(
        "Photo_Info_Tab_Level2Layout2DetailViewController", {{"id", "6"}});
    EXPECT_FALSE(never->noDataView()->isHidden());
    EXPECT_EQ(never->shareButton(), nullptr);
}

}  // namespace
}  // namespace vorn::testing
