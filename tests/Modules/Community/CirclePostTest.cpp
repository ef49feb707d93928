/*
 * Opens a circle post against replies set up beforehand and checks the requests it sends, its row
 * heights, paging, scrolling, the fallback to stored content and the screens it leads to. The
 * fixture serves one post and a first page of two comments with another page to come, which is why
 * a load-more row follows them by default. Showing the screen sends both requests, so a test that
 * needs other replies for them must set these before openPost.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Classes/Modules/Community/CircleLayout1Cell.h"
#include "Classes/Modules/Community/CircleLayout1DetailViewController.h"
#include "Classes/Modules/Community/CircleLayout1ViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController.h"
#include "tests/Modules/Community/CircleTest.h"

namespace vorn::testing {
namespace {

using Detail = community::CircleLayout1DetailViewController;
using Timeline = community::CircleLayout1ViewController;

constexpr const char* kPost = community::kCirclePostAction;
constexpr const char* kComments = community::kCirclePostsAction;

class CirclePostTest : public CircleTest {
  protected:
    void SetUp() override {
        CircleTest::SetUp();
        serve(kPost, circleRecord("40", "m9", "明前龙井", "http://pictures/p.png"));
        serve(kComments, circlePage({comment("41", "好茶"), comment("42", "想要")}, 1, 3, 2));
    }
    // The author "m8" differs from the post's "m9", so a mix-up of the two would show; "40" is the
    // id of the post that openPost shows.
    static Dictionary comment(const std::string& id, const std::string& text) {
        return circleRecord(id, "m8", text, "", "40");
    }
    // Returns after settle, so the callers can read the loaded post and comments at once. The id
    // "40" set here is what both requests carry as commentId.
    std::shared_ptr<Detail> openPost(std::int64_t isNoComment = 0) {
        auto detail = showScreen<Detail>(community::kCirclePostScreen, [&](Detail& shown) {
            shown.setControllerInfo(circleInfo());
            shown.setDataInfo({{"id", "40"}});
            shown.setIsNoComment(isNoComment);
        });
        settle();
        return detail;
    }
};

TEST_F(CirclePostTest, CommentRowsAre88HighAndGrowWithTextAndPicture) {
    const double line = platform::Font::systemFont(14).lineHeight();
    // 31 letters take 217 points and a 32nd would need 224, so 93 letters fill exactly three
    // lines.
    const std::string threeLines(3 * 31, 'a');  // 220 points hold 31 letters of 7 points
    struct Case {
        Dictionary comment;
        double height;
    };
    // A picture adds 60 points (148 - 88), and a blank address counts as no picture. Text adds
    // only what it needs beyond 21 points: with a line height of 17, three lines would give 88 +
    // 51 - 21 = 118.
    const std::vector<Case> cases = {
        {circleRecord("1", "m8", "好茶"), 88},
        {circleRecord("1", "m8", "好茶", "http://pictures/p.png"), 148},
        {circleRecord("1", "m8", "好茶", " "), 88},
        {circleRecord("1", "m8", threeLines), 88 + 3 * line - 21},
        {circleRecord("1", "m8", threeLines, "http://pictures/p.png"), 148 + 3 * line - 21},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Detail::commentRowHeight(c.comment), c.height) << c.comment.dump();
    }
}

TEST_F(CirclePostTest, ThePostThenItsCommentsAndTheNextPageFromTheLoadMoreRowOnce) {
    const auto detail = openPost();
    ASSERT_EQ(requestsOf(kPost).size(), 1U);
    EXPECT_EQ(requestsOf(kPost).back().queryValue("commentId"), "40");
    ASSERT_EQ(requestsOf(kComments).size(), 1U);
    EXPECT_EQ(requestsOf(kComments).back().queryValue("commentId"), "40");
    EXPECT_EQ(requestsOf(kComments).back().queryValue("current"), "1");
    EXPECT_FALSE(detail->topLayoutCell().isHidden());
    EXPECT_EQ(detail->topLayoutCell().contentLabel().text(), "明前龙井");
    EXPECT_FALSE(detail->reportButton().isHidden());
    // Two comments and the load-more row, part of the box while a page remains.
    EXPECT_DOUBLE_EQ(detail->listHeight(), 88 + 88 + 50);

    // The 300 ms delay keeps the first load under way while the second tap arrives; with an
    // instant reply the test could not show that the tap is ignored.
    Reply slow;
    slow.body = "vorniacallback(" + circlePage({comment("42", "想要")}, 2, 3, 2).dump() + ")";
    slow.delay = std::chrono::milliseconds(300);
    server_->serve("/Vornia/" + std::string(kComments), slow);
    VornSimpleTableView& list = detail->discussionTableView();
    // Rows 0 and 1 are the comments, so index 2 is the load-more row.
    detail->didSelectedAtIndex(list, 2);
    EXPECT_TRUE(detail->isMoreRefreshing());
    detail->didSelectedAtIndex(list, 2);
    settle();
    ASSERT_EQ(requestsOf(kComments).size(), 2U);
    EXPECT_EQ(requestsOf(kComments).back().queryValue("current"), "2");
    // Appended as it came, and on the last page the load-more row drops out of the box.
    EXPECT_EQ(titlesOf(detail->dataSource(), "comment"), (std::vector<std::string>{"好茶", "想要", "想要"}));
    EXPECT_FALSE(detail->isMoreRefreshing());
    EXPECT_DOUBLE_EQ(detail->listHeight(), 3 * 88);
    const auto next = detail;
    const std::size_t asked = requestsOf(kComments).size();
    // Index 3 is where a load-more row would follow the three comments; on the last page selecting
    // it must ask for nothing.
    next->didSelectedAtIndex(next->discussionTableView(), 3);
    EXPECT_EQ(requestsOf(kComments).size(), asked);
}

TEST_F(CirclePostTest, CommentRowsFitTheFramedBox) {
    const auto detail = openPost();
    const platform::View& box = detail->containView();
    platform::TableView& table = detail->discussionTableView().dataTableView();
    EXPECT_EQ(table.frame().width(), box.bounds().width());
    const auto rows = table.visibleCells();
    ASSERT_EQ(rows.size(), 3U);  // two comments and the load-more row
    for (const auto& row : rows) {
        // Converted into the box's coordinates, a row shifted sideways is caught as well as one
        // that is too wide.
        const platform::Rect inBox = row->convertRect(row->bounds(), &box);
        EXPECT_GE(inBox.x(), 0);
        EXPECT_LE(inBox.maxX(), box.bounds().width());
    }
}

// However many comments a post has, the list builds only the rows in the page's sight: the box keeps the
// height of all of them, and scrolling the page brings the rows it shows into the list, each where the
// whole list would have put it.
TEST_F(CirclePostTest, ALongCommentListBuildsOnlyTheRowsInThePagesSight) {
    constexpr int kCount = 300;
    std::vector<Dictionary> comments;
    for (int id = 1; id <= kCount; ++id) {
        comments.push_back(comment(std::to_string(100 + id), "第" + std::to_string(id) + "条"));
    }
    serve(kComments, circlePage(comments, 1, kCount, kCount));
    const auto detail = openPost();
    ASSERT_EQ(detail->dataSource().size(), static_cast<std::size_t>(kCount));
    EXPECT_DOUBLE_EQ(detail->listHeight(), kCount * 88);  // the last page: no load-more row
    EXPECT_DOUBLE_EQ(detail->containView().frame().height(), kCount * 88 + 25);

    platform::ScrollView& page = detail->contentScrollView();
    platform::TableView& table = detail->discussionTableView().dataTableView();
    // A cell's tag is its row plus 100. The rows are sorted so that the checks do not depend on
    // the order of visibleCells.
    const auto rowsBuilt = [&table] {
        std::vector<int> rows;
        for (const auto& cell : table.visibleCells()) {
            rows.push_back(cell->tag() - 100);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    const double pageHeight = page.bounds().height();
    const double listTop = detail->containView().frame().y() + 25;
    // Counts the rows between the list's top and the page's bottom, a partly shown one included:
    // 400 points would hold 400 / 88 = 4.5, so 5 rows.
    EXPECT_EQ(rowsBuilt().size(), static_cast<std::size_t>(std::ceil((pageHeight - listTop) / 88)));
    EXPECT_EQ(rowsBuilt().front(), 0);

    // Scrolls 10 points into row 150, which must stay built although its top is cut off.
    page.setContentOffset({0, listTop + 150 * 88 + 10});
    std::vector<int> built = rowsBuilt();
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built.front(), 150);
    // The 2 allows for rows cut at the top and at the bottom: a page of 480 points gives 5 + 2 = 7
    // at most.
    EXPECT_LE(built.size(), static_cast<std::size_t>(pageHeight / 88) + 2);
    const auto row150 = table.cellForRow({0, 150});
    ASSERT_NE(row150, nullptr);
    EXPECT_DOUBLE_EQ(row150->convertRect(row150->bounds(), &page).y(), listTop + 150 * 88);
    EXPECT_EQ(dynamic_cast<community::CircleLayout1Cell&>(*row150).contentLabel().text(), "第151条");

    page.setContentOffset({0, page.contentSize().height - pageHeight});
    built = rowsBuilt();
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built.back(), kCount - 1);
    EXPECT_LE(built.size(), static_cast<std::size_t>(pageHeight / 88) + 2);
}

TEST_F(CirclePostTest, TheLoadMoreRowTakesTapsOnlyWhenItCanLoad) {
    community::CircleLayout1Cell row;
    row.setIsMore(true);
    struct Case {
        bool refreshing;
        bool lastPage;
        std::string text;
        bool takesTouches;
    };
    // One cell goes through all three states, so each round must also undo the last one. Only the
    // first state can load, and there moreView has interaction off, so it does not take the tap
    // itself.
    for (const Case& c : {Case{false, false, "点击加载更多", false}, Case{true, false, "正在加载", true},
                          Case{false, true, "最后一页", true}}) {
        row.setIsMoreRefreshing(c.refreshing);
        row.setIsLastPage(c.lastPage);
        row.setDataInfo(Dictionary::object());
        EXPECT_EQ(row.moreLabel().text(), c.text);
        EXPECT_EQ(row.moreView().isUserInteractionEnabled(), c.takesTouches) << c.text;
        EXPECT_EQ(row.loadingView().isAnimating(), c.refreshing);
    }
}

TEST_F(CirclePostTest, AFailedLoadShowsTheStoredPostAndComments) {
    // The first opening, with working replies, stores what the second must fall back on once both
    // actions fail.
    openPost();
    fail(kPost);
    fail(kComments);
    const auto detail = openPost();
    EXPECT_EQ(detail->topLayoutCell().contentLabel().text(), "明前龙井");
    EXPECT_EQ(detail->dataSource().size(), 2U);
    EXPECT_EQ(visibleAlert(), nullptr);
}

TEST_F(CirclePostTest, TheReportNamesThePostsAuthorAndABarredMemberCannotComment) {
    using Report = information::QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController;
    const auto detail = openPost(1);
    detail->goToPublishDiscussion();
    EXPECT_EQ(alertMessage(), "禁止评论");
    EXPECT_EQ(topScreen(), detail.get());

    detail->reportButtonAction();
    auto* report = dynamic_cast<Report*>(topScreen());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->commentId(), "40");
    EXPECT_EQ(report->memberId(), "m9");  // the post's author, not "m7" who reports it
    EXPECT_EQ(platform::stringForKey(report->controllerInfo(), "TabId"), kCircleTabId);

    // Back to the root first, so that the screen found on top next comes from showUserInfoAtIndex
    // and not from the report.
    navigation_->popToRootViewController(false);
    detail->showUserInfoAtIndex(detail->topLayoutCell(), 0);
    ASSERT_NE(dynamic_cast<Timeline*>(topScreen()), nullptr);
    EXPECT_EQ(dynamic_cast<Timeline*>(topScreen())->memberId(), "m9");
}

}  // namespace
}  // namespace vorn::testing
