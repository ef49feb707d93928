/*
 * Covers the plain list widget: pull to refresh at the top, loading the next page at the bottom,
 * the prompts and stamps of both bands, and tapping and deleting rows. Tests act on the inner
 * table, either directly through pull or by a finger stroke on a window, and then compare the
 * widget's views with the counters in ListedItems. A refresh stays open until the test calls
 * reloadTableData or stopRefreshData, as a screen would when its reply arrives. Queued work and
 * the closing animation move only with the manual clock, so the advance calls between steps
 * matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "Platform/UI/Touch.h"
#include "tests/UI/ListWidgetTestSupport.h"

namespace vorn::testing {
namespace {

using platform::Rect;

std::shared_ptr<VornSimpleTableView> pagedList(ListedItems& items) {
    return shownList<VornSimpleTableView>(items);
}

TEST_F(ListWidgetTest, BuiltWithItsBandAboveTheRowsAndAHiddenPlaceholder) {
    ListedItems items(0);
    auto list = std::make_shared<VornSimpleTableView>(Rect(0, 0, 320, 400));
    // Until setHeight is called the inner table has no height, which is why shownList calls it
    // before reloading.
    EXPECT_EQ(list->dataTableView().frame(), Rect(0, 0, 320, 0));
    EXPECT_EQ(list->refreshHeaderView().frame(), Rect(0, -60, 320, 60));
    EXPECT_EQ(list->refreshHeaderView().alpha(), 0);
    EXPECT_TRUE(list->refreshFooterView().isHidden());
    EXPECT_EQ(list->moreRefreshLabel().text(), "drag");
    // The placeholder is centred across the list: (320 - 150) / 2 = 85.
    EXPECT_EQ(list->noDataLabel().frame(), Rect(85, 110, 150, 80));
    EXPECT_EQ(list->noDataLabel().text(), "暂无数据");
    EXPECT_TRUE(list->noDataLabel().isHidden());
    EXPECT_EQ(list->updateDateString(), stampNow());
    EXPECT_TRUE(
        std::regex_match(list->updateDateString(), std::regex(R"(updated \d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));

    // An empty list has no rows and no footer, whatever the footer switch says; the placeholder shows
    // only when the screen asks.
    list->setDelegate(&items);
    list->setHeight(400);
    list->enableReloadMore(true);
    list->dataTableView().reloadData();
    EXPECT_EQ(list->dataTableView().frame(), Rect(0, 0, 320, 400));
    EXPECT_EQ(list->dataTableView().numberOfRows(0), 0);
    EXPECT_TRUE(list->refreshFooterView().isHidden());
    EXPECT_TRUE(list->noDataLabel().isHidden());
    list->showPlaceHolder(true);
    EXPECT_FALSE(list->noDataLabel().isHidden());
}

TEST_F(ListWidgetTest, APullReleasedAtSixtyPointsRefreshesAndOneShortOfItDoesNot) {
    struct Case {
        double y;
        std::string promptWhileHeld;
        int refreshes;
    };
    // Prompt and release use different limits. At exactly -60 the header still reads "pull"
    // although letting go refreshes; the prompt changes only beyond 60, at -61.
    for (const Case& c : {Case{-59, "pull", 0}, Case{-60, "pull", 1}, Case{-61, "release", 1}}) {
        ListedItems items(20);
        auto list = pagedList(items);
        // The finger stays down so that the prompt can be read before the release changes it.
        ASSERT_TRUE(pull(*list, c.y, false));
        EXPECT_EQ(list->refreshHeaderView().alpha(), 1);
        EXPECT_EQ(list->refreshLabel().text(), c.promptWhileHeld) << c.y;
        EXPECT_EQ(list->refreshTimeLabel().text(), list->updateDateString());
        list->dataTableView().endDragging();
        EXPECT_EQ(items.refreshes, c.refreshes) << c.y;
        const bool refreshing = c.refreshes == 1;
        EXPECT_EQ(list->refreshLabel().text(), refreshing ? "refreshing" : c.promptWhileHeld);
        EXPECT_EQ(list->loadingView().isAnimating(), refreshing);
        EXPECT_EQ(list->arrowImageView().isHidden(), refreshing);
        // The 60-point inset holds the band open during the refresh, with the content resting at
        // -60 instead of springing back to 0.
        EXPECT_EQ(list->dataTableView().contentInset().top, refreshing ? 60 : 0);
        EXPECT_EQ(list->dataTableView().contentOffset().y, refreshing ? -60 : 0) << c.y;
    }
}

TEST_F(ListWidgetTest, TouchesStayBlockedWhileRefreshingUntilTheScreenEndsTheRefresh) {
    using End = void (VornSimpleTableView::*)();
    // Both ways of ending a refresh must leave the same resting state; they differ only in whether
    // the rows are asked for again.
    for (const End end : {&VornSimpleTableView::reloadTableData, &VornSimpleTableView::stopRefreshData}) {
        ListedItems items(20);
        auto list = pagedList(items);
        const std::string firstStamp = list->updateDateString();
        ASSERT_TRUE(pull(*list, -80));
        EXPECT_FALSE(list->dataTableView().isUserInteractionEnabled());
        // pull returns false when the table refuses the drag, so a second refresh cannot start
        // while the first one runs.
        EXPECT_FALSE(pull(*list, -80));
        advance(5);
        EXPECT_EQ(items.refreshes, 1);
        EXPECT_FALSE(list->dataTableView().isUserInteractionEnabled());

        // Forgets the cells asked for while the list was built, so that a single request for row 0
        // afterwards marks a reload.
        items.cellsAsked.clear();
        ((*list).*end)();
        advance(0);  // the queued work runs
        // A reload asks again for the rows already shown; closing the band only for those it uncovers.
        const bool reloaded = std::ranges::count(items.cellsAsked, 0) == 1;
        EXPECT_EQ(reloaded, end == &VornSimpleTableView::reloadTableData);
        EXPECT_EQ(list->refreshLabel().text(), "pull");
        EXPECT_FALSE(list->loadingView().isAnimating());
        EXPECT_FALSE(list->arrowImageView().isHidden());
        EXPECT_EQ(list->updateDateString(), stampNow());
        EXPECT_NE(list->updateDateString(), firstStamp);
        EXPECT_EQ(list->dataTableView().contentOffset().y, 0);
        // The offset already has its final value while the presented inset is still 60: the band
        // has only begun to close.
        EXPECT_EQ(list->dataTableView().presentedContentInset().top, 60);
        // The two steps straddle the end of the closing animation: at 0.29 seconds touches are
        // still refused, at 0.31 they are accepted again.
        advance(0.29);
        EXPECT_FALSE(pull(*list, -80));
        advance(0.02);  // past the end of the closing band
        EXPECT_TRUE(list->dataTableView().isUserInteractionEnabled());

        // The new stamp shows from the next pull on.
        EXPECT_EQ(list->refreshTimeLabel().text(), firstStamp);
        // Thirty points is enough to show the header and renew its time line, but too short to
        // refresh, so the count stays at 1.
        ASSERT_TRUE(pull(*list, -30));
        EXPECT_EQ(list->refreshTimeLabel().text(), list->updateDateString());
        EXPECT_EQ(items.refreshes, 1);
    }
}

TEST_F(ListWidgetTest, EndingARefreshThatNeverStartedStampsAndClosesTheBandAllTheSame) {
    ListedItems items(3);
    auto list = pagedList(items);
    // Moves the clock away from the stamp taken at construction; otherwise the comparison below
    // would pass even if ending the refresh stamped nothing.
    advance(2);
    list->reloadTableData();
    advance(0);
    EXPECT_EQ(list->updateDateString(), stampNow());
    EXPECT_TRUE(list->dataTableView().animations().isAnimating());
    advance(0.3);
    EXPECT_FALSE(list->dataTableView().animations().isAnimating());
}

TEST_F(ListWidgetTest, ADragReleasedMoreThanSixtyPastTheEndLoadsTheNextPageUnlessOnTheLast) {
    struct Case {
        std::int64_t current;
        std::int64_t total;
        int items;  // 10 rows overflow the 400 points by 40; 3 rows fill only 132
        double overshoot;
        int loads;
        std::string footerWhileHeld;
    };
    // A load needs an overshoot above 60 and a current page below the total, so 0/0 and 6/5 count
    // as the last page just like 5/5. With 3 rows there is no overflow and the overshoot is
    // measured from offset 0; with 10 rows it starts at 40, so 61 past the end is offset 101.
    const std::vector<Case> cases = {
        {2, 5, 10, 61, 1, "release"},   {2, 5, 10, 60, 0, "drag"},      {5, 5, 10, 61, 0, "last page"},
        {0, 0, 10, 61, 0, "last page"}, {6, 5, 10, 61, 0, "last page"}, {2, 5, 3, 61, 1, "release"},
        {2, 5, 3, 60, 0, "drag"},
    };
    for (const Case& c : cases) {
        ListedItems items(c.items);
        auto list = pagedList(items);
        list->setPageInfo(c.current, c.total);
        const double overflow = std::max(0.0, c.items * 44.0 - 400);
        ASSERT_TRUE(pull(*list, overflow + c.overshoot, false));
        // The flag follows the distance alone: it is set on the last page too, where the release
        // still loads nothing.
        EXPECT_EQ(list->isDraggingMore(), c.overshoot > 60);
        EXPECT_EQ(list->moreRefreshLabel().text(), c.footerWhileHeld) << c.current << "/" << c.total;
        EXPECT_EQ(list->moreArrowImageView().isHidden(), c.footerWhileHeld == "last page");
        list->dataTableView().endDragging();
        EXPECT_EQ(items.loadMores, c.loads) << c.current << "/" << c.total << " +" << c.overshoot;
        EXPECT_FALSE(list->isDraggingMore());
    }
}

// Through a finger on the window: a page loaded by a drag past the end, and a pull answered with no rows,
// leave the footer and the header at rest with their resting prompts, and the rows inside the edges.
TEST_F(ListWidgetTest, WhenALoadEndsTheHeaderAndFooterRestAndTheRowsSettleInside) {
    ListedItems items(10);  // 440 points of rows in a 400-point list
    auto list = pagedList(items);
    list->setPageInfo(1, 3);
    auto screen = std::make_shared<platform::ViewController>();
    screen->view()->addSubview(list);
    const auto window = showInKeyWindow(screen);
    platform::TableView& table = list->dataTableView();

    // The finger travels 110 points up: 40 scroll to the end of the rows and the other 70 pass the
    // 60-point limit.
    const platform::StrokeResult more = platform::stroke(*window, {160, 380}, {160, 380 - 40 - 70});
    ASSERT_EQ(more.scrolled, &table);
    ASSERT_EQ(items.loadMores, 1);
    items.setCount(20);  // the next page's reply
    list->setPageInfo(2, 3);
    list->reloadTableData();
    advance(1);
    EXPECT_EQ(list->moreRefreshLabel().text(), "drag");
    EXPECT_FALSE(list->moreArrowImageView().isHidden());
    // The content settles at 40, the end of the first ten rows, so the new page continues just
    // below what was in view.
    EXPECT_EQ(table.contentOffset().y, 40);

    // From offset 40, a stroke of 120 points down uses 40 to reach the top and pulls 80 beyond it,
    // enough to refresh.
    ASSERT_EQ(platform::stroke(*window, {160, 100}, {160, 100 + 40 + 80}).scrolled, &table);
    ASSERT_EQ(items.refreshes, 1);
    items.setCount(0);  // the pull's reply has no rows
    list->reloadTableData();
    advance(1);
    EXPECT_EQ(list->refreshLabel().text(), "pull");
    EXPECT_EQ(table.contentInset().top, 0);
    EXPECT_EQ(table.contentOffset().y, 0);
    EXPECT_TRUE(table.isUserInteractionEnabled());
}

TEST_F(ListWidgetTest, WithPullToRefreshOffNoDragIsTracked) {
    ListedItems items(10);
    auto list = pagedList(items);
    // Page 1 of 5 would allow a load, and offset 200 is 160 past the end, so only the switch can
    // be what stops both requests.
    list->setPageInfo(1, 5);
    list->setEnableReload(false);
    pull(*list, -100);
    pull(*list, 200);
    EXPECT_EQ(items.refreshes, 0);
    EXPECT_EQ(items.loadMores, 0);
    EXPECT_EQ(list->refreshHeaderView().alpha(), 0);
    EXPECT_EQ(list->dataTableView().contentInset().top, 0);
}

TEST_F(ListWidgetTest, ANextPageRowFollowsTheItemsAndRowsAreTappedAndDeleted) {
    ListedItems items(3);
    auto list = pagedList(items);
    list->setHasNextPage(true);
    list->dataTableView().reloadData();
    EXPECT_EQ(list->dataTableView().numberOfRows(0), 4);
    // The extra row is requested from the delegate with index 3, one past its last item, so a
    // delegate must be ready for an index equal to its item count.
    EXPECT_EQ(items.cellsAsked.back(), 3);
    EXPECT_EQ(items.heightsAsked.back(), 3);
    // Four rows end at 176, yet the footer sits at 400: short content does not pull it up into the
    // visible area.
    EXPECT_EQ(list->refreshFooterView().frame(), Rect(0, 400, 320, 60));

    ASSERT_TRUE(platform::tap(*list->dataTableView().cellForRow({0, 1})));
    EXPECT_EQ(items.selected, std::vector<int>{1});
    EXPECT_EQ(list->dataTableView().indexPathForSelectedRow(), (platform::IndexPath{0, 1}));

    // Swipe-delete: off by default; on, with the screen's title, the confirmed row goes to the screen.
    auto row = [&](int index) {
        return list->dataTableView().cellForRow({0, index});
    };
    // A swipe reports false when the row offers no delete button, which is the state before
    // editing is switched on.
    EXPECT_FALSE(platform::swipe(*row(2), platform::SwipeDirection::Left));
    list->setEnableEdit(true);
    list->setEditText("移除");
    ASSERT_TRUE(platform::swipe(*row(2), platform::SwipeDirection::Left));
    // The button is found by its text, so this also proves that the title given to setEditText is
    // the one shown.
    ASSERT_TRUE(platform::tapText(*list, "移除"));
    EXPECT_EQ(items.deleted, std::vector<int>{2});
}

}  // namespace
}  // namespace vorn::testing
