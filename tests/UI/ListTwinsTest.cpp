/*
 * Drives a chat list and a four-column grid through the shared list fixture, checking where they
 * differ from the plain list widget. Each test fills a ListedItems delegate, lets shownList build
 * and load the widget, then drags, swipes or reloads its inner table and reads back both the views
 * and the requests the delegate noted. Drag distances follow from 44-point rows in a 400-point
 * list, so changing either number shifts the expected offsets.
 */
#include <gtest/gtest.h>

#include "Classes/Widgets/MessageVornSimpleTableView.h"
#include "Classes/Widgets/VornImageTableView.h"
#include "Platform/UI/Touch.h"
#include "tests/UI/ListWidgetTestSupport.h"

namespace vorn::testing {
namespace {

using platform::Rect;

using ChatListTest = ListWidgetTest;
using GridListTest = ListWidgetTest;

// The list is handed the address of items, so a test declares items before the list and the
// delegate is destroyed last.
std::shared_ptr<MessageVornSimpleTableView> chatList(ListedItems& items) {
    return shownList<MessageVornSimpleTableView>(items);
}

TEST_F(ChatListTest, ReleasedMoreThanTwentyFivePastTheEndItLoadsNewerMessagesWhateverThePages) {
    // The limit is strict: offset 505 (480 + 25) loads nothing, 506 loads once. Page 7 of 7 would
    // stop the plain list, but not this one.
    for (const double overshoot : {25.0, 26.0}) {
        ListedItems items(20);  // 880 points: 480 beyond the list's 400
        auto list = chatList(items);
        list->setPageInfo(7, 7);
        ASSERT_TRUE(pull(*list, 480 + overshoot, false));
        advance(0.1);
        EXPECT_EQ(list->moreLoadingView().alpha(), overshoot > 25 ? 1 : 0);
        EXPECT_NE(list->moreRefreshLabel().text(), "last page");
        list->dataTableView().endDragging();
        EXPECT_EQ(items.loadMores, overshoot > 25 ? 1 : 0) << overshoot;
    }
}

TEST_F(ChatListTest, ShowsOnlyItsSpinners) {
    ListedItems items(20);
    auto list = chatList(items);
    for (platform::View* part : std::vector<platform::View*>{
             &list->refreshLabel(), &list->refreshTimeLabel(), &list->arrowImageView(),
             &list->moreRefreshLabel(), &list->moreArrowImageView()}) {
        EXPECT_EQ(part->alpha(), 0) << part->kind();
    }
    EXPECT_EQ(list->loadingView().frame(), Rect(150, 18, 20, 20));
    EXPECT_TRUE(list->moreLoadingView().isAnimating());
    EXPECT_EQ(list->moreLoadingView().alpha(), 0);
    ASSERT_TRUE(pull(*list, -60));
    EXPECT_EQ(items.refreshes, 1);
    EXPECT_TRUE(list->loadingView().isAnimating());
}

TEST_F(ChatListTest, DeletesUnderItsOwnTitleAndTheDelegateMayForbidARow) {
    ListedItems items(3);
    // The delegate answers false for row 0 and nothing for the others, so row 0 stays closed even
    // with editing on, while row 1 obeys the switch.
    items.forbiddenRow = 0;
    auto list = chatList(items);
    list->setEditText("ignored");
    auto row = [&](int index) {
        return list->dataTableView().cellForRow({0, index});
    };
    // Rows the delegate leaves open follow enableEdit.
    EXPECT_FALSE(platform::swipe(*row(1), platform::SwipeDirection::Left));
    list->setEnableEdit(true);
    EXPECT_FALSE(platform::swipe(*row(0), platform::SwipeDirection::Left));
    ASSERT_TRUE(platform::swipe(*row(1), platform::SwipeDirection::Left));
    ASSERT_TRUE(platform::tapText(*list, "删除"));
    EXPECT_EQ(items.deleted, std::vector<int>{1});
}

TEST_F(ChatListTest, ItsHeightIsTheInnerTablesAndFollowsTheFrameInWholePoints) {
    ListedItems items(3);
    auto list = chatList(items);
    list->setHeight(300);
    // setHeight resizes only the inner table; the widget's own frame keeps its 400 points.
    EXPECT_EQ(list->frame(), Rect(0, 0, 320, 400));
    EXPECT_EQ(list->dataTableView().frame(), Rect(0, 0, 320, 300));
    list->setFrame(Rect(0, 10, 320, 400.7));
    // The fraction is dropped, not rounded: 400.7 gives 400.
    EXPECT_EQ(list->dataTableView().frame().height(), 400);
    EXPECT_EQ(list->tableHeight(), 400);
    // The footer rests below the widget's own height.
    list->dataTableView().reloadData();
    EXPECT_EQ(list->refreshFooterView().frame().y(), 400.7);
}

TEST_F(GridListTest, ShowsFourItemsARow) {
    struct Case {
        int items;
        int rows;
    };
    // Rows are items divided by four, rounded up, so 5 items need 2 rows.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{4, 1}, Case{5, 2}, Case{8, 2}, Case{9, 3}}) {
        ListedItems items(c.items);
        auto grid = shownList<VornImageTableView>(items);
        EXPECT_EQ(grid->dataTableView().numberOfRows(0), c.rows) << c.items;
        EXPECT_EQ(grid->refreshFooterView().isHidden(), c.rows == 0);
        EXPECT_TRUE(grid->refreshFooterView().clipsToBounds());
    }
}

TEST_F(GridListTest, LoadsTheNextPageBeforeTheLast) {
    ListedItems items(60);  // 15 rows, 660 points: 260 beyond the grid
    auto grid = shownList<VornImageTableView>(items);
    grid->setPageInfo(1, 3);
    ASSERT_TRUE(pull(*grid, 260 + 61));
    EXPECT_EQ(items.loadMores, 1);
    grid->setPageInfo(3, 3);
    ASSERT_TRUE(pull(*grid, 260 + 61));
    // The count is cumulative: still 1 means the drag on page 3 of 3 added no load.
    EXPECT_EQ(items.loadMores, 1);
}

// A page merged into the grid from its seventh item on: the row holding that item and those after it are
// asked again, the first row is kept.
TEST_F(GridListTest, AReloadFromAnItemAsksAgainFromItsRowOn) {
    ListedItems items(6);  // two rows: items 0-3 and 4-5
    auto grid = shownList<VornImageTableView>(items);
    items.setCount(14);  // four rows
    // Building the grid already asked for heights, so they are cleared to leave only those of the
    // partial reload. Item 6 lies in row 6 / 4 = 1, hence rows 1 to 3 are asked.
    items.heightsAsked.clear();
    grid->reloadTableDataFrom(6);
    advance(0);  // the queued reload runs
    EXPECT_EQ(grid->dataTableView().numberOfRows(0), 4);
    EXPECT_EQ(items.heightsAsked, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(grid->dataTableView().contentSize().height, 4 * 44);
}

}  // namespace
}  // namespace vorn::testing
