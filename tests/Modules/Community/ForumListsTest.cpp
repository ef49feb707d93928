/*
 * Drives the forum's section list and topic list through loading, paging, failing and coming back,
 * and checks the rows they show. A test serves a page, opens a list and then compares three
 * things: the requests the server saw, the records the list holds and the pages left in the cache.
 * Since a list asks as soon as it opens, its page has to be served beforehand, and a new page
 * before the call that fetches it. The row tests fill cells directly from records and read their
 * labels and frames.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Community/ForumNotifications.h"
#include "Classes/Modules/Community/QuonforumLayout1Cell.h"
#include "Classes/Modules/Community/QuonforumLayout1DetailViewController.h"
#include "Classes/Modules/Community/QuonforumLayout1ListCell.h"
#include "Classes/Modules/Community/QuonforumLayout1ListViewController.h"
#include "Classes/Modules/Community/QuonforumLayout1ViewController.h"
#include "Classes/Modules/Community/QuonforumMyPostLayout1Cell.h"
#include "Classes/Widgets/ColorOfText.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Net/Reachability.h"
#include "tests/Modules/Community/ForumTest.h"

namespace vorn::testing {
namespace {

using community::QuonforumLayout1Cell;
using community::QuonforumLayout1DetailViewController;
using community::QuonforumLayout1ListCell;
using community::QuonforumLayout1ListViewController;
using community::QuonforumLayout1ViewController;
using community::QuonforumMyPostLayout1Cell;
using Sections = QuonforumLayout1ViewController;
using Topics = QuonforumLayout1ListViewController;

constexpr const char* kSections = "forum_getSectionList.action";
constexpr const char* kTopics = "forum_getTopicByPage.action";

// The counts 12 and 345 differ so that a row mixing up topics and posts is noticed.
Dictionary section(int id, const std::string& name) {
    return {{"id", std::to_string(id)}, {"sectionName", name}, {"topicCount", 12}, {"replyCount", 345}};
}

class ForumListsTest : public ForumTest {
  protected:
    // Extends the forum's texts instead of replacing them, adding the message that the lists show
    // when the network cannot be reached.
    Dictionary languageTexts() const override {
        Dictionary texts = ForumTest::languageTexts();
        texts["APP_NO_NETWORK_STRING"] = "网络不可用，请稍后再试";
        return texts;
    }
    std::shared_ptr<Sections> openSections() {
        auto sections = showScreen<Sections>(community::kForumSectionScreen,
                                             [](Sections& shown) { shown.setControllerInfo(forumInfo()); });
        settle();
        return sections;
    }
    // Opens the topics of section 301 directly, with the title and section id that a tap on a
    // section row would otherwise hand over.
    std::shared_ptr<Topics> openTopics() {
        auto topics = showScreen<Topics>(community::kForumTopicListScreen, [](Topics& shown) {
            shown.setControllerInfo(forumInfo());
            shown.setTitle("品茶心得");
            shown.setSectionId("301");
        });
        settle();
        return topics;
    }
    // Leaves out the two keys that are no concern of these tests. The others keep the order of the
    // query, so the expected lists must be written in that order too.
    static std::vector<std::string> keysOf(const RecordedRequest& request) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : request.query) {
            if (key != "jsoncallback" && key != "appId") {
                keys.push_back(key);
            }
        }
        return keys;
    }
    // Reads the page number of each cached row for one action under the forum's tab, which shows
    // both how many pages were stored and under which number.
    static std::vector<std::int64_t> storedPages(const char* action) {
        std::vector<std::int64_t> pages;
        for (const Dictionary& row : VornCacheDao::sharedDao().load(action, kForumTabId)) {
            pages.push_back(platform::integerForKey(row, "currentpage"));
        }
        return pages;
    }
};

TEST_F(ForumListsTest, TheFirstRequestsNameTheForumDatabaseAndNoTab) {
    serve(kSections, pageOf({section(301, "品茶心得")}, 1, 1, 10));
    openSections();
    // Opening the list costs exactly one request.
    ASSERT_EQ(requestsOf(kSections).size(), 1U);
    const RecordedRequest sectionsAsked = requestsOf(kSections).back();
    EXPECT_EQ(keysOf(sectionsAsked), (std::vector<std::string>{"current", "projectDB"}));
    EXPECT_EQ(sectionsAsked.queryValue("projectDB"), "prod");
    EXPECT_EQ(sectionsAsked.queryValue("current"), "1");

    serve(kTopics, pageOf({topic(402, "泡茶")}, 1, 1, 5));
    openTopics();
    const RecordedRequest topicsAsked = requestsOf(kTopics).back();
    // Comparing the whole list of keys also proves what is absent: a tab id sent along would make
    // the lists differ.
    EXPECT_EQ(keysOf(topicsAsked), (std::vector<std::string>{"current", "projectDB", "sectionId"}));
    EXPECT_EQ(topicsAsked.queryValue("sectionId"), "301");
    EXPECT_EQ(topicsAsked.queryValue("projectDB"), "prod");
}

TEST_F(ForumListsTest, LaterPagesAreAppendedAsTheyComeAndEveryPageIsStoredAsPageOne) {
    // A count of 4 at 2 per page tells the list that a second page exists, so pulling for more has
    // something to ask for.
    serve(kTopics, pageOf({topic(1, "a"), topic(2, "b")}, 1, 4, 2));
    const auto topics = openTopics();
    // The second page repeats id 2, as happens when a new topic moves the others down between two
    // loads. The list appends it as it comes, without matching ids.
    serve(kTopics, pageOf({topic(2, "b again"), topic(3, "c")}, 2, 4, 2));
    topics->reloadMoreDataOfTableView(topics->dataTableView());
    settle();
    EXPECT_EQ(requestsOf(kTopics).back().queryValue("current"), "2");
    EXPECT_EQ(titlesOf(topics->dataSource()), (std::vector<std::string>{"a", "b", "b again", "c"}));
    // Two rows, both numbered 1: the second page was asked for as 2 but is stored under 1, so the
    // stored number cannot be used to tell pages apart.
    EXPECT_EQ(storedPages(kTopics), (std::vector<std::int64_t>{1, 1}));

    // A refresh forgets the stored pages and starts again from page 1.
    serve(kTopics, pageOf({topic(5, "e")}, 1, 1, 2));
    topics->reloadDataOfTableView(topics->dataTableView());
    settle();
    EXPECT_EQ(titlesOf(topics->dataSource()), (std::vector<std::string>{"e"}));
    EXPECT_EQ(storedPages(kTopics), (std::vector<std::int64_t>{1}));
}

TEST_F(ForumListsTest, APullWhileALoadRunsIsIgnoredAndAFailureSaysNothing) {
    serve(kSections, pageOf({section(301, "品茶心得"), section(302, "茶具")}, 1, 4, 2));
    const auto sections = openSections();
    // Replaces the page before the pull, so the first load is complete and the second stays open
    // for as long as the test needs it.
    serve(kSections, Dictionary(), true);  // the next page never comes
    sections->reloadMoreDataOfTableView(sections->dataTableView());
    ASSERT_TRUE(sections->loading());
    // Waits until the server has seen the second request, so that the pulls below surely meet a
    // load in progress.
    runUntil([&] { return requestsOf(kSections).size() == 2U; });
    sections->reloadDataOfTableView(sections->dataTableView());
    sections->reloadMoreDataOfTableView(sections->dataTableView());
    // Neither pull may start anything: the page number stays at 1, and the one waiting request is
    // still the one from the first pull for more.
    EXPECT_EQ(sections->currentPage(), 1);
    EXPECT_EQ(VornJsonEngine::sharedEngine()->waitingGetCount(), 1U);

    // Stopping the server ends the request that was held open. The failure has to clear the
    // loading flag, or later pulls would be ignored for good, and the two rows already shown stay.
    stopServer();
    settle();
    EXPECT_FALSE(sections->loading());
    EXPECT_EQ(visibleAlert(), nullptr);
    EXPECT_EQ(sections->dataSource().size(), 2U);
}

// An empty list whose page could not be fetched says the network failed rather than that there is
// nothing; once a page comes, the panel over an empty list says what it says of an empty list again.
TEST_F(ForumListsTest, AnEmptyListThatCouldNotBeFetchedSaysTheNetworkFailed) {
    serve(kSections, pageOf({}, 1, 0, 10));
    serve(kTopics, pageOf({}, 1, 0, 5));
    // Both lists are handled through their common base. They differ in the text for an empty list,
    // which the loop passes along to check that the right one returns.
    const std::vector<std::pair<std::function<std::shared_ptr<community::ForumPagedList>()>, std::string>>
        lists = {{[this] { return openSections(); }, "暂无数据"},
                 {[this] { return openTopics(); }, Topics::kNoTopicsText}};
    for (const auto& [open, emptyText] : lists) {
        SCOPED_TRACE(emptyText);
        // Set before the list is opened, since its first load starts on opening. The second round
        // sets it again, because the first ends with the network back.
        platform::Reachability::shared().setStatus(platform::Reachability::Status::NotReachable);
        const auto list = open();
        runUntil([&] { return !list->loading(); });
        EXPECT_FALSE(list->noDataView()->isHidden());
        EXPECT_EQ(list->noDataView()->label()->text(), "网络不可用，请稍后再试");

        platform::Reachability::shared().setStatus(platform::Reachability::Status::ReachableViaWiFi);
        // The same list object loads again, so this shows that the network message is replaced and
        // does not stay on the panel.
        list->reloadDataOfTableView(list->dataTableView());
        runUntil([&] { return !list->loading(); });
        EXPECT_FALSE(list->noDataView()->isHidden());
        EXPECT_EQ(list->noDataView()->label()->text(), emptyText);
    }
}

TEST_F(ForumListsTest, ListsLoadAgainOnReturnOnlyAfterAPost) {
    serve(kSections, pageOf({section(301, "品茶心得")}, 1, 1, 10));
    openSections();
    leaveAndComeBack();
    EXPECT_EQ(requestsOf(kSections).size(), 1U);
    // Either notification makes the section list load again. Two returns follow each one, but only
    // the first may load, as the mark left by the post is used up by it: 1 request from opening
    // plus 2 makes 3.
    for (const char* posted : {community::kForumTopicPosted, community::kForumReplyPostedForSections}) {
        platform::NotificationCenter::defaultCenter().post(posted);
        leaveAndComeBack();
        leaveAndComeBack();
    }
    EXPECT_EQ(requestsOf(kSections).size(), 3U);

    serve(kTopics, pageOf({topic(402, "泡茶")}, 1, 1, 5));
    openTopics();
    // Coming back without a post asks for nothing, so the one request is still the one from
    // opening.
    leaveAndComeBack();
    EXPECT_EQ(requestsOf(kTopics).size(), 1U);
    // The topic list has its own notification for replies, apart from the one the section list
    // hears, so each list can use up its own.
    platform::NotificationCenter::defaultCenter().post(community::kForumReplyPostedForTopics);
    leaveAndComeBack();
    EXPECT_EQ(requestsOf(kTopics).size(), 2U);
}

TEST_F(ForumListsTest, ASectionRowShowsItsCountsAndOpensItsTopics) {
    QuonforumLayout1Cell cell;
    cell.setDataInfo(section(301, "品茶心得"));
    EXPECT_EQ(cell.themeLabel().text(), "主题:12");
    EXPECT_EQ(cell.countLabel().text(), "帖子:345");
    // The second label follows the first at a distance of 20 points, so its position depends on
    // how wide the first count is.
    EXPECT_DOUBLE_EQ(cell.countLabel().frame().x(),
                     cell.themeLabel().frame().x() + cell.themeLabel().frame().width() + 20);

    serve(kSections, pageOf({section(301, "品茶心得")}, 1, 1, 10));
    // The section has no topics here, which also lets the test see that the opened list shows its
    // empty panel.
    serve(kTopics, pageOf({}, 1, 0, 5));
    const auto sections = openSections();
    sections->didSelectedAtIndex(sections->dataTableView(), 0);
    settle();
    auto* topics = dynamic_cast<Topics*>(topScreen());
    ASSERT_NE(topics, nullptr);
    EXPECT_EQ(topics->title(), "品茶心得");
    EXPECT_EQ(topics->sectionId(), "301");
    // The tab is passed on to the opened list, which needs it for its own cache and requests to
    // belong to the same forum entry.
    EXPECT_EQ(platform::stringForKey(topics->controllerInfo(), "TabId"), kForumTabId);
    EXPECT_EQ(topics->noDataView()->isHidden(), false);
}

TEST_F(ForumListsTest, ATopicRowShowsItsTextPlainAndMakesRoomForThePinnedMark) {
    QuonforumLayout1ListCell cell;
    Dictionary record = topic(1, "标题", true);
    // Both the entity and the tag disappear from the row's text, leaving "ab" with neither a sign
    // nor a line break in between.
    record["content"] = "&amp;a<br>b";
    cell.setDataInfo(record);
    EXPECT_EQ(cell.mcontentLabel().text(), "ab");
    EXPECT_FALSE(cell.topLable().isHidden());
    // The caption of the counts, in the row's grey.
    EXPECT_EQ(cell.countLabel().superview(), &cell.contentView());
    EXPECT_FALSE(cell.countLabel().text().empty());
    EXPECT_EQ(cell.countLabel().textColor(), colorOfText("#808080"));
    const platform::Rect pinnedTitle = cell.titileLabel().frame();
    // From the row's 320 points go the right margin of 8, the icon, 16 of spacing, the pinned mark
    // and 6 beside it; the title gets what is left.
    EXPECT_DOUBLE_EQ(pinnedTitle.width(),
                     320 - 8 - cell.imageIcon().frame().width() - 16 - cell.topLable().frame().width() - 6);

    record["top"] = false;
    record["member"] = nullptr;
    record["content"] = " \n";
    // The same cell is filled again, as a table does when it reuses rows, so all that the pinned
    // record set must be undone.
    cell.setDataInfo(record);
    EXPECT_TRUE(cell.topLable().isHidden());
    // With the mark hidden the title moves to where the mark stood and gains its room; the spacing
    // subtracted is then 16 and 7.
    EXPECT_DOUBLE_EQ(cell.titileLabel().frame().x(), cell.topLable().frame().x());
    EXPECT_DOUBLE_EQ(cell.titileLabel().frame().width(), 320 - 8 - cell.imageIcon().frame().width() - 16 - 7);
    EXPECT_EQ(cell.mcontentLabel().text(), "");
    // A null member must not leave the name blank: the app's display name takes its place.
    EXPECT_EQ(cell.usernamelable().text(), platform::Bundle::mainBundle().infoString("CFBundleDisplayName"));
    // The date is kept 8 points from the right edge, whatever its width.
    EXPECT_DOUBLE_EQ(cell.datalable().frame().x() + cell.datalable().frame().width(), 320 - 8);
}

// Every count a forum row shows (a section's topics and posts, a topic's readings and replies) is a whole
// number of at least 0, or nothing: never the server's "NaN", -1 or 1e308 as written.
TEST_F(ForumListsTest, CountsThatAreNoWholeNumberOfAtLeastZeroShowNothing) {
    // Numbers and texts follow the same rule: 3.0 is whole and shows "3", and blanks around "40"
    // are dropped. Nothing is rounded or cut to fit, so 2.5 and "12次" show nothing, and true does
    // not pass for 1.
    const struct {
        Dictionary count;
        const char* shown;
    } cases[] = {{7, "7"},      {"12", "12"}, {3.0, "3"},    {" 40 ", "40"}, {0, "0"},
                 {"NaN", ""},   {1e308, ""},  {-1, ""},      {"-1", ""},     {2.5, ""},
                 {"1e308", ""}, {"abc", ""},  {nullptr, ""}, {true, ""},     {"12次", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count.dump());
        Dictionary record = topic(1, "标题");
        record["readingTimes"] = c.count;
        record["replyCount"] = c.count;
        QuonforumLayout1ListCell row;
        row.setDataInfo(record);
        EXPECT_EQ(row.readtimeslable().text(), c.shown);
        EXPECT_EQ(row.replytimeslable().text(), c.shown);
        // The row for a member's own posts is a separate cell class, so it is checked with the
        // same record to keep both rows in step.
        QuonforumMyPostLayout1Cell ownRow;
        ownRow.setDataInfo(record);
        EXPECT_EQ(ownRow.readtimeslable().text(), c.shown);
        EXPECT_EQ(ownRow.replytimeslable().text(), c.shown);

        Dictionary counted = section(301, "品茶心得");
        counted["topicCount"] = c.count;
        counted["replyCount"] = c.count;
        QuonforumLayout1Cell sectionRow;
        sectionRow.setDataInfo(counted);
        // The caption stays when the count is left out: for "NaN" the label reads "主题:" and
        // nothing after it.
        EXPECT_EQ(sectionRow.themeLabel().text(), std::string("主题:") + c.shown);
        EXPECT_EQ(sectionRow.countLabel().text(), std::string("帖子:") + c.shown);
    }
}

TEST_F(ForumListsTest, ATopicOpensItsDetailWithItsSection) {
    serve(kTopics, pageOf({topic(402, "泡茶")}, 1, 1, 5));
    // The detail page asks for its topic and its replies on opening, so both are served before the
    // row is tapped.
    serve("forum_getTopicDetail.action", topic(402, "泡茶"));
    serve("forum_getReplyPage.action", pageOf({}, 1, 0, 10));
    const auto topics = openTopics();
    topics->didSelectedAtIndex(topics->dataTableView(), 0);
    settle();
    auto* detail = dynamic_cast<QuonforumLayout1DetailViewController*>(topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->topicId(), "402");
    EXPECT_EQ(detail->sessionId(), "301");
    // The page is titled after the section, not after the topic, whose title "泡茶" is part of its
    // content.
    EXPECT_EQ(detail->title(), "品茶心得");
}

}  // namespace
}  // namespace vorn::testing
