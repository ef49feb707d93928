/*
 * Opens the detail screen of a board post against a test server and checks what it shows, asks
 * for, stores and does on each button. The fixture keeps one post in post_, which each test
 * adjusts and serves as the reply, while openDetail hands the screen the shorter row its opener
 * would pass. What the screen shows can therefore come from the row, from the post's reply or from
 * the author's reply, and the tests give the three different content where the source matters.
 * Replies have to be served before openDetail, because it settles the screen before it returns.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController.h"
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1DetailViewController.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/UI/Application.h"
#include "tests/Modules/SupplyDemand/SupplyDemandTest.h"

namespace vorn::testing {
namespace {

using Detail = supplydemand::QuonPhoto_Info_Post_TabLayout1DetailViewController;

// Inherits a project with both a board and a merchant entry; a test that needs another project
// installs its own description before it opens the screen.
class PostDetailTest : public SupplyDemandTest {
  protected:
    void SetUp() override {
        SupplyDemandTest::SetUp();
        // The post has an author but neither a picture nor a phone. Tests add or erase single keys
        // before they serve it.
        post_ = {{"id", 9},          {"title", "出售龙井"},        {"detailDescription", "<p>明前</p>"},
                 {"picture1", ""},   {"createDate", "2026-12-01"}, {"memberId", "m3"},
                 {"branchInfoId", 4}};
    }

    // The row stands for what a list hands over and may hold as little as an id. The screen gets
    // the board's controller info, so its own tab id is "55".
    std::shared_ptr<Detail> openDetail(const Dictionary& row) {
        auto detail =
            showScreen<Detail>("QuonPhoto_Info_Post_TabLayout1DetailViewController", [&row](Detail& shown) {
                shown.setControllerInfo(boardInfo());
                shown.setDataInfo(row);
            });
        settle();
        return detail;
    }
    // Looks at the latest request of the action only, and is false as well when none was sent.
    bool asked(const char* action, const std::string& key) const {
        return !requestsOf(action).empty() && requestsOf(action).back().query.count(key) > 0;
    }

    Dictionary post_;
};

TEST_F(PostDetailTest, APostShowsItsPictureTextAndAuthorWhoLinksToTheBranch) {
    post_["picture1"] = server_->url("/pictures/tea1.png");
    // The slide gallery asks for the picture at twice its page, which leaves 2 points under it.
    server_->serve("/pictures/tea1_r640x396.png",
                   platform::FileManager::defaultManager()
                       .readFile(sourcePath("examples/demo/server/pictures/tea1.png"))
                       .value_or(""),
                   "image/png");
    serve(kPostDetailAction, post_);
    serve(kMemberAction, {{"surname", "王掌柜"}});
    // The phone is in the row alone, so the number called further down can only come from the
    // opener and not from the post's reply.
    const auto detail = openDetail({{"id", 9}, {"phone", "0571 8888"}});

    EXPECT_EQ(requestsOf(kPostDetailAction).back().queryValue("tabContentId"), "9");
    // The post is asked for under the merchant entry's tab id "66", although the screen itself was
    // opened with the board's "55".
    EXPECT_EQ(requestsOf(kPostDetailAction).back().queryValue("customizetabId"), kMerchantTabId);
    EXPECT_EQ(requestsOf(kMemberAction).back().queryValue("memberId"), "m3");
    EXPECT_FALSE(detail->sliderGalleryView().isHidden());
    // The data source keeps the plain address; the size is put into the path only when the picture
    // is requested.
    EXPECT_EQ(platform::stringForKey(detail->sliderGalleryView().dataSource()[0], "ImageUrl"),
              server_->url("/pictures/tea1.png"));
    EXPECT_EQ(detail->contentView().frame().y(), detail->sliderGalleryView().frame().height());
    ASSERT_EQ(detail->sliderGalleryView().pages().size(), 1u);
    const platform::Button& page = *detail->sliderGalleryView().pages()[0];
    // 320x198 points at twice the scale gives the 640x396 in the served path.
    EXPECT_EQ(page.frame(), platform::Rect(0, 0, 320, 198));
    // The picture arrives after the screen has settled its layout, so the test waits for the
    // button's image before it looks at the background and the request count.
    runUntil([&page] { return page.imageForState(platform::ControlState::Normal) != nullptr; });
    EXPECT_EQ(page.backgroundImageForState(platform::ControlState::Normal), nullptr);
    EXPECT_EQ(server_->requestsFor("/pictures/tea1_r640x396.png").size(), 1u);
    EXPECT_EQ(detail->briefDescriptionLabel().text(), "出售龙井");
    EXPECT_EQ(detail->dateLabel().text(), "时间 : 2026-12-01");
    EXPECT_EQ(detail->companyLabel().text(), "王掌柜");
    // With a named author the line has a width, but it never reaches past the label it belongs to.
    EXPECT_GT(detail->redLineView().frame().width(), 0);
    EXPECT_LE(detail->redLineView().frame().width(), detail->companyLabel().frame().width());
    EXPECT_FALSE(detail->actionButton().isHidden());
    EXPECT_NE(detail->shareButton(), nullptr);
    // Stored replies are keyed by tab id and record id run together: the post lies under "669"
    // (merchant tab, id 9) and the author under "55m3" (board tab, member m3). The two use
    // different tabs, so a change to either key must be made for writing and reading alike.
    EXPECT_EQ(screens::storedReply(kPostDetailAction, std::string(kMerchantTabId) + "9"), post_);
    EXPECT_EQ(screens::storedReply(kMemberAction, std::string(kBoardTabId) + "m3"),
              Dictionary({{"surname", "王掌柜"}}));

    detail->callPhoneButtonAction();
    // The space in "0571 8888" is dropped to make the tel address.
    EXPECT_EQ(platform::Application::shared().openedURLs(), std::vector<std::string>{"tel://05718888"});

    detail->actionButtonAction();
    const auto* branch = dynamic_cast<screens::ClassNamedScreen*>(topScreen());
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->screenClassName(), "QuonAbout_MerchantLayout1DetailViewController");
}

// Without a merchant entry, a picture or an author, the page asks and shows only what it has.
TEST_F(PostDetailTest, APostWithoutPictureOrAuthorInAProjectWithoutMerchant) {
    // Replaces the description SetUp installed, so the merchant entry is gone before the screen
    // looks for its tab id.
    installDescription(boardDescription(false));
    post_.erase("memberId");
    serve(kPostDetailAction, post_);
    const auto detail = openDetail({{"id", 9}});

    // The parameter is left out altogether, not sent empty.
    EXPECT_FALSE(asked(kPostDetailAction, "customizetabId"));
    EXPECT_TRUE(requestsOf(kMemberAction).empty());
    EXPECT_TRUE(detail->sliderGalleryView().isHidden());
    // The hidden gallery gives up its room: the content starts at the gallery's own top instead of
    // below its height.
    EXPECT_EQ(detail->contentView().frame().y(), detail->sliderGalleryView().frame().y());
    EXPECT_EQ(detail->companyLabel().text(), "");
    EXPECT_TRUE(detail->actionButton().isHidden());
    EXPECT_EQ(detail->detailDescriptionWebView().frame().y(),
              detail->contentView().frame().y() + detail->contentView().frame().height());
}

TEST_F(PostDetailTest, AnAuthorWithoutNameHidesTheLinkAndTheLine) {
    serve(kPostDetailAction, post_);
    // The author exists and is asked for, but an empty surname counts as no author to link to.
    serve(kMemberAction, {{"surname", ""}});
    const auto detail = openDetail({{"id", 9}});
    EXPECT_EQ(detail->redLineView().frame().width(), 0);
    EXPECT_TRUE(detail->actionButton().isHidden());
}

TEST_F(PostDetailTest, OfflineThePostAndAuthorComeFromTheStoreElseTheNoDataPanel) {
    serve(kPostDetailAction, post_);
    serve(kMemberAction, {{"surname", "王掌柜"}});
    // This visit is made only to fill the store; the screen it returns is not needed.
    openDetail({{"id", 9}});
    stopServer();

    const auto offline = openDetail({{"id", 9}});
    EXPECT_EQ(offline->briefDescriptionLabel().text(), "出售龙井");
    EXPECT_EQ(offline->companyLabel().text(), "王掌柜");
    EXPECT_FALSE(offline->containerScrollView().isHidden());
    EXPECT_EQ(visibleAlert(), nullptr);

    // Id 10 was not opened while the server ran, so the store has no reply for it and the failure
    // becomes visible.
    const auto unknown = openDetail({{"id", 10}});
    EXPECT_TRUE(unknown->containerScrollView().isHidden());
    EXPECT_FALSE(unknown->noDataView()->isHidden());
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "加载失败");
}

TEST_F(PostDetailTest, TheFavouriteTogglesAStoredPostOfItsKind) {
    serve(kPostDetailAction, post_);
    serve(kMemberAction, {{"surname", "王"}});
    const auto detail = openDetail({{"id", 9}});
    detail->storeButtonAction();
    // Without a login the button leads to the login screen and stores nothing.
    EXPECT_EQ(presentedLogin(), "MemberLayout1ViewController");
    EXPECT_FALSE(VornStoreDao::sharedDao().isExistStoreInfo(post_, 3).value());

    logIn();
    int told = 0;
    platform::NotificationObservations heard;
    // Observed only after the refused press, so the count of 2 is one notice for storing and one
    // for removing.
    heard.observe(screens::kCollectInfoChanged, [&told](const platform::Notification&) { ++told; });
    detail->storeButtonAction();
    EXPECT_TRUE(VornStoreDao::sharedDao().isExistStoreInfo(post_, 3).value());
    EXPECT_EQ(detail->progressHUD()->status(), "收藏成功");
    detail->storeButtonAction();
    EXPECT_FALSE(VornStoreDao::sharedDao().isExistStoreInfo(post_, 3).value());
    EXPECT_EQ(detail->progressHUD()->status(), "取消成功");
    EXPECT_EQ(told, 2);
}

TEST_F(PostDetailTest, AReportNamesThePostAndTheMember) {
    logIn();
    serve(kPostDetailAction, post_);
    serve(kMemberAction, {{"surname", "王"}});
    const auto detail = openDetail({{"id", 9}});
    detail->reportButtonAction();
    const auto* report = dynamic_cast<information::ReportViewController*>(topScreen());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->commentId(), "9");
    // The member is the one logged in, "m7", not the post's author "m3".
    EXPECT_EQ(report->memberId(), "m7");
    EXPECT_EQ(platform::stringForKey(report->controllerInfo(), "TabId"), kBoardTabId);
}

// The shared text is the opener's title and text made plain, closed by the invitation.
TEST_F(PostDetailTest, TheShareTextIsTheRowsTitleAndPlainText) {
    serve(kPostDetailAction, post_);
    serve(kMemberAction, {{"surname", "王"}});
    const auto detail =
        openDetail({{"id", 9}, {"title", "出售&amp;龙井"}, {"detailDescription", "<b>明前</b>"}});
    // rfind from position 0 can match only at the start, so this checks the beginning and leaves
    // open what follows the invitation.
    EXPECT_EQ(detail->shareText().rfind("出售龙井 明前,欢迎下载", 0), 0u);
    EXPECT_EQ(detail->shareImage(), nullptr);
}

}  // namespace
}  // namespace vorn::testing
