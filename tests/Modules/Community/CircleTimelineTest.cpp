/*
 * Opens the timeline in its three modes against the test server and checks which member and posts
 * it asks for, how it lists and stores pages, how a background picture is uploaded, and what a
 * logout leaves behind. SetUp serves a member record and a first page, so a test replaces only the
 * replies it is about, and openTimeline waits until the screen has settled. Recorded requests add
 * up through a test, so checks compare counts or read the last request. The two row tests at the
 * end use the distance functions and a cell directly, without a screen.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Community/CircleDistance.h"
#include "Classes/Modules/Community/CircleLayout1Cell.h"
#include "Classes/Modules/Community/CircleLayout1DetailViewController.h"
#include "Classes/Modules/Community/CircleLayout1ViewController.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/PassingMessage.h"
#include "tests/Modules/Community/CircleTest.h"

namespace vorn::testing {
namespace {

using community::CircleLayout1Cell;
using community::CirclePage;
using Timeline = community::CircleLayout1ViewController;
using Detail = community::CircleLayout1DetailViewController;

// Bare action names for serve and requestsOf. Where a test calls server_ itself, it has to put
// "/Vornia/" in front.
constexpr const char* kMember = community::kCircleMemberAction;
constexpr const char* kPosts = community::kCirclePostsAction;
constexpr const char* kUpdate = community::kCircleUpdateMemberAction;
constexpr const char* kUploadPath = "/Vornia/imageUpload_uploadImage.action";

class CircleTimelineTest : public CircleTest {
  protected:
    void SetUp() override {
        CircleTest::SetUp();
        serve(kMember, member("小李"));
        // One post is by the logged-in "m7" and one by "m9", so own and foreign rows are both
        // there. With 4 records at 2 a page, a second page is left to ask for.
        serve(kPosts,
              circlePage({circleRecord("1", "m7", "新茶"), circleRecord("2", "m9", "老茶")}, 1, 4, 2));
    }
    std::shared_ptr<Timeline> openTimeline(CirclePage page = CirclePage::WholeCircle,
                                           const std::string& memberId = "") {
        // The mode and the member are set in the callback, as the first requests depend on them.
        auto timeline = showScreen<Timeline>(community::kCircleTimelineScreen, [&](Timeline& shown) {
            shown.setControllerInfo(circleInfo());
            shown.setCirclePage(page);
            shown.setMemberId(memberId);
        });
        settle();
        return timeline;
    }
    static std::vector<std::string> commentsOf(const Dictionary& rows) { return titlesOf(rows, "comment"); }
};

TEST_F(CircleTimelineTest, EachModeAsksForItsOwnMember) {
    struct Case {
        CirclePage page;
        std::string shown;
        std::string memberAsked;
        std::optional<std::string> postsAsked;
    };
    // The whole circle reads the record of "m7" but asks for posts without a member. The own page
    // finds "m7" from the login, though no id is given, and a member's page uses the given "m9"
    // for both requests.
    const std::vector<Case> cases = {{CirclePage::WholeCircle, "", "m7", std::nullopt},
                                     {CirclePage::OwnPage, "", "m7", "m7"},
                                     {CirclePage::MemberPage, "m9", "m9", "m9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        const std::size_t membersBefore = requestsOf(kMember).size();
        const std::size_t postsBefore = requestsOf(kPosts).size();
        const auto timeline = openTimeline(c.page, c.shown);
        // One record and one first page per opening, whatever the appearance does.
        ASSERT_EQ(requestsOf(kMember).size(), membersBefore + 1);
        // Asserted, not expected, because back() below needs at least one recorded request.
        ASSERT_EQ(requestsOf(kPosts).size(), postsBefore + 1);
        EXPECT_EQ(requestsOf(kMember).back().queryValue("memberId"), c.memberAsked);
        const RecordedRequest posts = requestsOf(kPosts).back();
        // The whole circle must leave the parameter out, and the count tells that from an empty
        // value.
        EXPECT_EQ(posts.query.count("memberId"), c.postsAsked ? 1U : 0U);
        EXPECT_EQ(posts.queryValue("memberId"), c.postsAsked.value_or(""));
        EXPECT_EQ(posts.queryValue("customizeTabId"), kCircleTabId);
        EXPECT_EQ(posts.queryValue("current"), "1");
        EXPECT_EQ(commentsOf(timeline->dataSource()), (std::vector<std::string>{"新茶", "老茶"}));
        EXPECT_EQ(timeline->nibNameLabel().text(), "小李");
        EXPECT_NE(timeline->dataTableView().dataTableView().tableHeaderView(), nullptr);
        EXPECT_NE(timeline->navigationItem().rightBarButtonItem(), nullptr);
    }
}

TEST_F(CircleTimelineTest, AnotherMembersPageLeavesTheSessionAlone) {
    // A name unlike the served "小李", so that any write to the session would show.
    VornSessionCenter::defaultCenter().setCurrentNibName(std::string("我自己"));
    openTimeline(CirclePage::MemberPage, "m9");
    EXPECT_EQ(VornSessionCenter::defaultCenter().getCurrentNibName(), "我自己");
    // The whole circle shows the logged-in member, so here the served name and background do go
    // into the session.
    openTimeline(CirclePage::WholeCircle);
    EXPECT_EQ(VornSessionCenter::defaultCenter().getCurrentNibName(), "小李");
    EXPECT_EQ(VornSessionCenter::defaultCenter().getBackGroundImageUrlStr(), "http://pictures/bg.png");
}

TEST_F(CircleTimelineTest, AFailedFirstPageShowsTheStoredCopyAndANothingReplyKeepsIt) {
    // This opening succeeds and stores the record and the page that both later openings fall back
    // on.
    openTimeline();
    // The server goes quiet, then answers with no JSON: both times the stored record and page show.
    for (const bool failing : {true, false}) {
        SCOPED_TRACE(failing);
        if (failing) {
            fail(kMember);
            fail(kPosts);
        } else {
            server_->serve("/Vornia/" + std::string(kMember), "vorniacallback()");
            server_->serve("/Vornia/" + std::string(kPosts), "vorniacallback()");
        }
        // A new screen each time, so the rows it shows cannot be left over from an earlier one.
        const auto timeline = openTimeline();
        EXPECT_EQ(timeline->nibNameLabel().text(), "小李");
        EXPECT_EQ(commentsOf(timeline->dataSource()), (std::vector<std::string>{"新茶", "老茶"}));
        EXPECT_EQ(visibleAlert(), nullptr);
    }
}

TEST_F(CircleTimelineTest, FurtherPagesAreAppendedAndAPullDuringALoadSendsNothing) {
    const auto timeline = openTimeline();
    // Page 2 begins with post 2 again, as happens when a new post pushes the older ones down
    // between two loads.
    const Dictionary second =
        circlePage({circleRecord("2", "m9", "老茶"), circleRecord("3", "m9", "红茶")}, 2, 4, 2);
    Reply slow;
    slow.body = "vorniacallback(" + second.dump() + ")";
    // The delay keeps the first load under way while the two calls after it come in.
    slow.delay = std::chrono::milliseconds(300);
    server_->serve("/Vornia/" + std::string(kPosts), slow);
    timeline->reloadMoreDataOfTableView(timeline->dataTableView());
    timeline->reloadDataOfTableView(timeline->dataTableView());
    timeline->reloadMoreDataOfTableView(timeline->dataTableView());
    settle();
    // One request from the opening and one from the three calls. Its page number 2 shows that the
    // first call went through, since a reload would have asked for page 1.
    ASSERT_EQ(requestsOf(kPosts).size(), 2U);
    EXPECT_EQ(requestsOf(kPosts).back().queryValue("current"), "2");
    // No merging by id: the repeated post is listed twice.
    EXPECT_EQ(commentsOf(timeline->dataSource()), (std::vector<std::string>{"新茶", "老茶", "老茶", "红茶"}));
}

// Every page is kept as the bytes the server sent (never parsed and written out again), behind the pages
// before it; a fresh first page replaces them all.
TEST_F(CircleTimelineTest, EachPageIsStoredAsTheBytesItCameIn) {
    const Dictionary first = circlePage({circleRecord("1", "m7", "新茶")}, 1, 4, 1);
    const Dictionary second = circlePage({circleRecord("2", "m9", "老茶")}, 2, 4, 1);
    // The indent changes the bytes but not the content, so a page that was parsed and written out
    // again would no longer match.
    const auto serveAs = [this](const Dictionary& page, int indent) {
        server_->serve("/Vornia/" + std::string(kPosts), "vorniacallback(" + page.dump(indent) + ")");
    };
    // Reads the stored texts in the order in which the cache returns them, which is also the order
    // of the pages.
    const auto stored = [] {
        std::vector<std::string> texts;
        for (const Dictionary& row : VornCacheDao::sharedDao().load(kPosts, kCircleTabId)) {
            texts.push_back(platform::stringForKey(row, "json"));
        }
        return texts;
    };
    serveAs(first, 2);
    const auto timeline = openTimeline();
    EXPECT_EQ(stored(), (std::vector<std::string>{first.dump(2)}));

    serveAs(second, 4);
    timeline->reloadMoreDataOfTableView(timeline->dataTableView());
    settle();
    EXPECT_EQ(commentsOf(timeline->dataSource()), (std::vector<std::string>{"新茶", "老茶"}));
    EXPECT_EQ(stored(), (std::vector<std::string>{first.dump(2), second.dump(4)}));

    // The same content as the first page with another indent, so the check below also proves that
    // the old copy of page 1 was replaced and not kept.
    serveAs(first, 1);
    timeline->reloadDataOfTableView(timeline->dataTableView());
    settle();
    EXPECT_EQ(stored(), (std::vector<std::string>{first.dump(1)}));
}

TEST_F(CircleTimelineTest, RowsOpenThePostTheAuthorsPageAndThePicture) {
    // The bar on writing comes with the member's record, so it has to be served before the
    // timeline opens.
    serve(kMember, member("小李", 1));
    const auto timeline = openTimeline();
    timeline->goToPublishDiscussion();
    EXPECT_EQ(alertMessage(), "禁止发布");

    // Index 1 is the post with id "2". The detail also receives the member's bar on writing, so it
    // need not ask for the record again to know it.
    timeline->didSelectedAtIndex(timeline->dataTableView(), 1);
    auto* detail = dynamic_cast<Detail*>(topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(platform::stringForKey(detail->dataInfo(), "id"), "2");
    EXPECT_EQ(detail->isNoComment(), 1);
    navigation_->popToRootViewController(false);

    auto cell = std::make_shared<CircleLayout1Cell>();
    // Row 0 is by the logged-in member and opens the own page, which needs no member id. Row 1 is
    // by "m9" and opens that member's page.
    for (const auto& [row, page] :
         {std::pair{0, CirclePage::OwnPage}, std::pair{1, CirclePage::MemberPage}}) {
        // The author's index is the row plus 100, so row 1 is passed as 101.
        timeline->showUserInfoAtIndex(*cell, row + 100);
        auto* opened = dynamic_cast<Timeline*>(topScreen());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->circlePage(), page);
        EXPECT_EQ(opened->memberId(), page == CirclePage::MemberPage ? "m9" : "");
        // Back to the timeline, so that the next topScreen is the newly opened page and not this
        // one.
        navigation_->popToRootViewController(false);
    }
    timeline->bgButtonAction();
    ASSERT_NE(dynamic_cast<Timeline*>(topScreen()), nullptr);
    EXPECT_EQ(dynamic_cast<Timeline*>(topScreen())->circlePage(), CirclePage::OwnPage);
}

TEST_F(CircleTimelineTest, TheOwnBackgroundIsUploadedAndStoredWithTheWholeProfile) {
    Reply uploaded;
    uploaded.body = R"({"status": true, "url": "http://pictures/newbg.png"})";
    server_->serve(kUploadPath, uploaded);
    serve(kUpdate, {{"status", 1}});
    // Opened while the old record is still served, so the screen has the old profile when the
    // upload begins.
    const auto timeline = openTimeline(CirclePage::OwnPage);
    // The record read again after the change holds the new background, as the server then does.
    Dictionary changed = member("小李");
    changed["background"] = "http://pictures/newbg.png";
    serve(kMember, changed);
    const std::size_t recordsBefore = requestsOf(kMember).size();
    timeline->pictureFlow().pickFrom(platform::ImagePickerSource::PhotoLibrary);
    ASSERT_NE(platform::ImagePickerController::presentedPicker(), nullptr);
    ASSERT_TRUE(platform::ImagePickerController::presentedPicker()->pickImageFile(
        sourcePath("examples/demo/server/pictures/tea1.png")));
    // The update can go out only once the upload has returned an address, so the test waits for it
    // first; settle then covers the record read after it.
    runUntil([&] { return requestsOf(kUpdate).size() == 1; });
    settle();
    const RecordedRequest update = requestsOf(kUpdate).back();
    EXPECT_EQ(update.queryValue("memberId"), "m7");
    EXPECT_EQ(update.queryValue("background"), "http://pictures/newbg.png");
    // The update carries the surname and even the empty portrait along with the background, so the
    // whole profile is sent and not just the changed field.
    EXPECT_EQ(update.queryValue("surname"), "小李");
    EXPECT_EQ(update.queryValue("headPortrait"), "");
    EXPECT_EQ(VornSessionCenter::defaultCenter().getBackGroundImageUrlStr(), "http://pictures/newbg.png");
    // The picture is kept under its new address, so it can be shown without a download.
    EXPECT_TRUE(VornLocalManager::sharedManager().imageExists("http://pictures/newbg.png"));
    EXPECT_EQ(requestsOf(kMember).size(), recordsBefore + 1);

    // A reason made of blanks counts as none, so the screen falls back to its own text for a
    // failed change.
    serve(kUpdate, {{"status", 0}, {"reason", "  "}});
    timeline->pictureFlow().pickFrom(platform::ImagePickerSource::PhotoLibrary);
    ASSERT_TRUE(platform::ImagePickerController::presentedPicker()->pickImageFile(
        sourcePath("examples/demo/server/pictures/tea1.png")));
    runUntil([&] { return requestsOf(kUpdate).size() == 2; });
    settle();
    EXPECT_EQ(timeline->progressHUD()->status(), "修改失败");
}

// The whole circle and the own page over it share the upload's tag: only the own page, which started the
// upload, takes its end. The page underneath neither stores its own (older) nickname with the new
// background nor tells a failure a second time.
TEST_F(CircleTimelineTest, OnlyThePageThatUploadedTakesTheUploadsEnd) {
    struct Case {
        std::string name;
        std::string reply;
        std::size_t updates;
        std::size_t failuresTold;
    };
    // If both pages took the end of the upload, the first case would send 2 updates and the second
    // would tell 2 failures.
    const std::vector<Case> cases = {
        {"taken", R"({"status": true, "url": "http://pictures/newbg.png"})", 1, 0},
        {"refused", R"({"status": false, "msg": "unsupported picture"})", 0, 1}};
    serve(kUpdate, {{"status", 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reply uploaded;
        uploaded.body = c.reply;
        server_->serve(kUploadPath, uploaded);
        const auto whole = openTimeline(CirclePage::WholeCircle);
        // Opens the own page on top while the whole circle stays alive underneath, still able to
        // hear the upload's notices.
        whole->bgButtonAction();
        settle();
        auto* own = dynamic_cast<Timeline*>(topScreen());
        ASSERT_NE(own, nullptr);
        ASSERT_EQ(own->circlePage(), CirclePage::OwnPage);
        std::size_t failuresTold = 0;
        platform::NotificationObservations heard;
        heard.observe(platform::kPassingMessageNotification, [&](const platform::Notification& passing) {
            // Only this text is counted, so other passing messages do not disturb the number.
            failuresTold += passing.userInfo.value("text", std::string()) == "上传图片失败" ? 1 : 0;
        });
        const std::size_t updatesBefore = requestsOf(kUpdate).size();
        const std::size_t uploadsBefore = server_->requestsFor(kUploadPath).size();

        own->pictureFlow().pickFrom(platform::ImagePickerSource::PhotoLibrary);
        ASSERT_TRUE(platform::ImagePickerController::presentedPicker()->pickImageFile(
            sourcePath("examples/demo/server/pictures/tea1.png")));
        // isUploading is also false before the upload begins, so the wait needs a new upload
        // request as well.
        runUntil([&] {
            return server_->requestsFor(kUploadPath).size() > uploadsBefore &&
                   !own->pictureFlow().isUploading();
        });
        settle();
        EXPECT_EQ(requestsOf(kUpdate).size() - updatesBefore, c.updates);
        EXPECT_EQ(failuresTold, c.failuresTold);
        EXPECT_FALSE(whole->selectFilePath().has_value());
    }
}

TEST_F(CircleTimelineTest, ALogoutEmptiesTheTimelineUntilItShowsAgain) {
    const auto timeline = openTimeline();
    // No settle follows, so the timeline has to be emptied while the notification is being posted.
    platform::NotificationCenter::defaultCenter().post(screens::kUserLogoutSuccess);
    EXPECT_TRUE(timeline->dataSource().empty());
    EXPECT_TRUE(timeline->circleUserDataInfo().is_null());
    EXPECT_EQ(timeline->dataTableView().dataTableView().tableHeaderView(), nullptr);
    EXPECT_EQ(timeline->navigationItem().rightBarButtonItem(), nullptr);
    EXPECT_EQ(timeline->nibNameLabel().text(), "");
    EXPECT_EQ(timeline->bgImageView().getImage(), nullptr);
    logIn("m8");
    // The screen shows again under another login and must ask for "m8", not for the member it had
    // before.
    timeline->activeViewController();
    settle();
    EXPECT_EQ(requestsOf(kMember).back().queryValue("memberId"), "m8");
    EXPECT_EQ(timeline->dataSource().size(), 2U);
}

// Logged out from the circle's profile, the pages that stay show nothing of a member, ask for none and
// open no writing; the next login brings the member back.
TEST_F(CircleTimelineTest, LoggedOutTheCircleAsksForNoMemberAndWritingNeedsALogin) {
    const auto timeline = openTimeline(CirclePage::OwnPage);
    ASSERT_NE(timeline->navigationItem().rightBarButtonItem(), nullptr);
    const std::size_t membersAsked = requestsOf(kMember).size();
    const std::size_t postsAsked = requestsOf(kPosts).size();
    // No member id is left in the session, and clearing the name below lets the test see whether a
    // late reply writes one back.
    VornSessionCenter::defaultCenter().setLogin("demo", std::nullopt, false);  // as the profile logs out
    VornSessionCenter::defaultCenter().setCurrentNibName(std::nullopt);
    platform::NotificationCenter::defaultCenter().post(screens::kUserLogoutSuccess);
    // Showing again and pulling to reload are both tried, since either could start a request.
    timeline->activeViewController();
    settle();
    timeline->reloadDataOfTableView(timeline->dataTableView());
    settle();
    EXPECT_EQ(requestsOf(kMember).size(), membersAsked);
    EXPECT_EQ(requestsOf(kPosts).size(), postsAsked);
    EXPECT_FALSE(VornSessionCenter::defaultCenter().getCurrentNibName().has_value());
    EXPECT_EQ(timeline->navigationItem().rightBarButtonItem(), nullptr);
    EXPECT_TRUE(timeline->dataSource().empty());

    timeline->goToPublishDiscussion();
    community::openCirclePublishing(*timeline, std::string("40"));  // a comment from a post's detail
    // The login is presented over the timeline and not pushed, so the top of the stack stays the
    // same.
    EXPECT_EQ(topScreen(), timeline.get());
    EXPECT_EQ(presentedLogin(), "MemberLayout1ViewController");
}

// --- The row ---------------------------------------------------------------------------------------

TEST_F(CircleTimelineTest, DistancesAreWholeMetresShownInMetresOrKilometres) {
    const platform::Coordinate south{-60, 10};
    // A hundredth of a degree of longitude is about 1113 metres at the equator and half of that at
    // latitude 60, hence 556 on both sides of it.
    EXPECT_EQ(community::circleDistanceMetres(south, -60.0F, 10.01F), 556);
    EXPECT_EQ(community::circleDistanceMetres({60, 10}, 60.0F, 10.01F), 556);
    // The same point: rounding may take the cosine past 1, which must not become NaN.
    EXPECT_EQ(community::circleDistanceMetres({30.2592, 120.1483}, 30.2592F, 120.1483F), 0);
    // A zero in either the latitude or the longitude counts as an unknown place and gives a
    // distance of 0.
    for (const platform::Coordinate& zero : {platform::Coordinate{0, 120}, platform::Coordinate{30, 0}}) {
        EXPECT_EQ(community::circleDistanceMetres(zero, 30.0F, 120.0F), 0);
    }
    // The same rule holds for the record's place, which would otherwise be more than 3000
    // kilometres away.
    EXPECT_EQ(community::circleDistanceMetres({30, 120}, 0.0F, 120.0F), 0);
    // Metres are used up to and including 1000. Above that the value is rounded to the nearest
    // kilometre, so 1001 gives 1, 1999 gives 2 and 12345 gives 12.
    const std::vector<std::pair<std::int64_t, std::string>> texts = {
        {0, "0米"}, {1000, "1000米"}, {1001, "1公里"}, {1999, "2公里"}, {12345, "12公里"}};
    for (const auto& [metres, text] : texts) {
        EXPECT_EQ(community::circleDistanceText(metres), text) << metres;
    }
}

TEST_F(CircleTimelineTest, ARowShowsItsRecordAndSizesItselfToItsPicture) {
    CircleLayout1Cell cell;
    Dictionary post = circleRecord("1", "m9", "新茶上市", "http://pictures/p.png");
    cell.setDataInfo(post);
    EXPECT_EQ(cell.nameLabel().text(), "茶友m9");
    EXPECT_EQ(cell.disLabel().text(), "发表了");
    EXPECT_EQ(cell.tagLabel().text(), "");
    // "2026-04-02 10:12" is cut down to its month and day.
    EXPECT_EQ(cell.timeLabel().text(), "04-02");
    // The record lies where the device is, so the distance in front of the address is 0.
    EXPECT_EQ(cell.addressLabel().text(), "0米 杭州");
    EXPECT_EQ(cell.discussCountLabel().text(), "3");
    EXPECT_FALSE(cell.photoView().isHidden());
    const double withPicture = cell.frame().height();

    // A blank address counts as no picture. The cell is reused, so the new record must also undo
    // the layout of the one before.
    post["pic"] = " ";
    // With seconds the date is not in the form the row reads, so the time stays empty.
    post["createDate"] = "2026-04-02 10:12:30";
    cell.setDataInfo(post);
    EXPECT_TRUE(cell.photoView().isHidden());
    EXPECT_EQ(cell.timeLabel().text(), "");
    EXPECT_DOUBLE_EQ(withPicture - cell.frame().height(), 113);

    // Set before the record, because setDataInfo is what fills the labels. The name then reads "我"
    // whoever the record's author is, and the parent id turns the row into a comment that shows
    // the title of its post.
    cell.setIsMainUser(true);
    cell.setDataInfo(circleRecord("5", "m9", "好喝", "", "1"));
    EXPECT_EQ(cell.nameLabel().text(), "我");
    EXPECT_EQ(cell.disLabel().text(), "评论了");
    EXPECT_EQ(cell.tagLabel().text(), "原帖");
}

}  // namespace
}  // namespace vorn::testing
