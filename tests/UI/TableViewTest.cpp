/*
 * Checks a table view against small in-memory data sources: which rows it asks for, how it reuses
 * cells, where it puts rows and headers, and how it scrolls, reloads and deletes. One source logs
 * the rows and heights it is asked for, and the tests compare that log and the table's rectangles
 * with figures worked out by hand or with a second table loaded whole. A source does not tell its
 * table about a change, so a test changes the source first and then calls reloadData or
 * deleteRows.
 */
#include <numeric>

#include "Platform/UI/TableView.h"
#include "Platform/UI/Touch.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn::platform {
namespace {

// Rows "s.r" in `rowsPerSection`; remembers which rows it was asked for and how many cells it made.
class CountingSource final : public TableViewDataSource, public TableViewDelegate {
  public:
    explicit CountingSource(std::vector<int> rowsPerSection) : rows_(std::move(rowsPerSection)) {}

    int numberOfSections(TableView&) override { return static_cast<int>(rows_.size()); }
    int numberOfRows(TableView&, int section) override { return rows_[section]; }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath indexPath) override {
        // Logged before the pool is tried, so a row counts as asked for whether its cell is new or
        // reused; `made` grows only when the pool has none to give.
        asked.push_back(indexPath);
        auto cell = table.dequeueReusableCell("Row");
        if (!cell) {
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "Row");
            ++made;
        }
        // Set on reused cells too, which would otherwise still show the text of the row they last
        // stood for.
        cell->textLabel().setText(std::to_string(indexPath.section) + "." + std::to_string(indexPath.row));
        return cell;
    }
    std::string titleForHeader(TableView&, int section) override {
        // With no titles at all every header is empty; otherwise each section needs an entry, as
        // the index is not checked. Spare entries at the end do no harm.
        return titles.empty() ? "" : titles[section];
    }
    std::optional<double> heightForRow(TableView&, IndexPath indexPath) override {
        ++heightsAsked;
        // An empty optional leaves the height to the table, which the tests expect to be 44. Row 0
        // is tall whatever `tallEvery` is; with 3, rows 0, 3, 6 and so on are 100 high. It must
        // not be zero, as it divides.
        return indexPath.row % tallEvery == 0 ? std::optional<double>(100) : std::nullopt;
    }
    // Changes only the source: the table keeps its old layout until the test reloads it.
    void setRows(std::vector<int> rowsPerSection) { rows_ = std::move(rowsPerSection); }
    void didSelectRow(TableView&, IndexPath indexPath) override { selected.push_back(indexPath); }

    std::vector<IndexPath> asked;
    std::vector<IndexPath> selected;
    std::vector<std::string> titles;
    int made = 0;
    int heightsAsked = 0;
    int tallEvery = 1'000'000;  // row 0 of each section is tall

  private:
    std::vector<int> rows_;
};

using TableViewTest = testing::UiTest;

TEST_F(TableViewTest, AsksOnlyForVisibleRowsAndReusesCellsWhenScrolling) {
    CountingSource source({50});
    TableView table(Rect(0, 0, 320, 200));
    table.setDataSource(&source);
    table.setDelegate(&source);
    table.reloadData();

    // Row 0 is 100 high, the others 44: rows 0 to 3 reach into the first 200 points (3 ends at 232).
    const std::vector<IndexPath> firstScreen = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};
    EXPECT_EQ(source.asked, firstScreen);
    EXPECT_EQ(table.contentSize().height, 100 + 49 * 44);
    // Row 3 lies below the tall row and two plain ones: 100 + 2 * 44 = 188.
    EXPECT_EQ(table.rectForRow({0, 3}), Rect(0, 188, 320, 44));

    source.asked.clear();
    // Row 25 ends at 1156 + 44 = 1200, exactly the lower edge, so row 26 must not be asked for.
    table.setContentOffset({0, 1000});
    // Visible now: 1000 to 1200, rows 21 (starts at 980) to 25 (starts at 1156).
    EXPECT_EQ(source.asked, (std::vector<IndexPath>{{0, 21}, {0, 22}, {0, 23}, {0, 24}, {0, 25}}));
    EXPECT_EQ(source.made, 5);  // four made first, one more: the rest came back from the reuse pool
    EXPECT_EQ(table.visibleCells().size(), 5u);
    // Row 0 still exists but is scrolled off: the table hands out cells only for rows on show.
    EXPECT_EQ(table.cellForRow({0, 0}), nullptr);
    ASSERT_TRUE(table.cellForRow({0, 22}));
    EXPECT_EQ(table.cellForRow({0, 22})->textLabel().text(), "0.22");

    source.asked.clear();
    table.reloadData();
    // The reload keeps the offset, so the same five rows are asked for again, and the cells
    // already made serve them.
    EXPECT_EQ(source.asked.size(), 5u);
    EXPECT_EQ(source.made, 5);
}

// A table laid out wide and then narrowed (a menu built at the screen's width, shown in a narrower
// drawer) keeps to its new width: a sideways finger does not slide its rows.
TEST_F(TableViewTest, ANarrowedTableDoesNotScrollSideways) {
    CountingSource source({5});
    TableView table(Rect(0, 0, 320, 200));
    table.setDataSource(&source);
    table.setDelegate(&source);
    table.reloadData();
    table.setFrame({0, 0, 280, 200});

    EXPECT_EQ(table.contentSize().width, 280);
    // Content still 320 wide would leave 40 points to slide in a frame of 280.
    EXPECT_FALSE(table.movesWithFinger({-100, 0}));
    EXPECT_EQ(table.cellForRow({0, 0})->frame().width(), 280);
}

TEST_F(TableViewTest, ATableNeverLoadedLoadsItsRowsWhenItFirstShows) {
    CountingSource source({3});
    auto screen = std::make_shared<ViewController>();
    auto table = std::make_shared<TableView>(Rect(0, 0, 320, 200));
    table->setDataSource(&source);
    screen->view()->addSubview(table);
    EXPECT_TRUE(source.asked.empty());  // not in a window yet
    const auto window = showInKeyWindow(screen);
    // Without a delegate each row takes the plain 44 points, so all three (132) fit into the 200.
    EXPECT_EQ(source.asked.size(), 3u);
    EXPECT_EQ(table->visibleCells().size(), 3u);
}

TEST_F(TableViewTest, GroupedSectionsHaveHeadersAndRowsFollowThem) {
    CountingSource source({1, 2});
    source.titles = {"First", "Second"};
    TableView table(Rect(0, 0, 320, 480), TableViewStyle::Grouped);
    table.setDataSource(&source);
    table.setDelegate(&source);
    table.reloadData();
    // Section 0: header 10, row 100, footer 10; section 1: header 10 at 120, rows 100 and 44.
    EXPECT_EQ(table.rectForHeader(1), Rect(0, 120, 320, 10));
    // Header 1 starts at 120, and its 10 points and the tall row's 100 come before this row: 230.
    EXPECT_EQ(table.rectForRow({1, 1}), Rect(0, 230, 320, 44));
    EXPECT_EQ(table.numberOfRows(1), 2);
    // The source holds two sections and would index past its end for section 7, so the table has
    // to answer this without asking it.
    EXPECT_EQ(table.numberOfRows(7), 0);
}

TEST_F(TableViewTest, ATapSelectsTheRowAndScrollingPlacesRows) {
    CountingSource source({30});
    auto table = std::make_shared<TableView>(Rect(0, 0, 320, 440));
    table->setDataSource(&source);
    table->setDelegate(&source);
    auto root = std::make_shared<ViewController>();
    root->view()->addSubview(table);
    const auto window = showInKeyWindow(root);
    table->reloadData();

    ASSERT_TRUE(tap(*table->cellForRow({0, 2})));
    EXPECT_EQ(source.selected, (std::vector<IndexPath>{{0, 2}}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(table->cellForRow({0, 2})->isSelected());

    table->scrollToRow({0, 10}, TableViewScrollPosition::Top, false);
    // Row 10 starts at 100 + 9 * 44 = 496, short of the furthest offset, 1376 - 440 = 936, so it
    // can reach the top.
    EXPECT_EQ(table->contentOffset().y, table->rectForRow({0, 10}).y());
    // Row 29 starts at 1332, so the offset stops at 936 and the row shows lower down.
    table->scrollToRow({0, 29}, TableViewScrollPosition::Top, false);  // cannot pass the end
    EXPECT_EQ(table->contentOffset().y, table->contentSize().height - 440);
    // Row 1 ends at 144; putting that at the bottom would need an offset of 144 - 440 = -296,
    // which is held at 0.
    table->scrollToRow({0, 1}, TableViewScrollPosition::Bottom, false);
    EXPECT_EQ(table->contentOffset().y, 0);
}

// A list reloaded shorter while scrolled down brings its content back inside the new end, as a phone's
// table does, so its rows show; a finger still on it keeps the content where the finger holds it.
TEST_F(TableViewTest, AReloadShorterThanTheOffsetBringsTheRowsBackIntoView) {
    struct Case {
        const char* name;
        int rowsAfter;
        double offsetAfter;
        IndexPath firstShown;
    };
    // Ten rows are 496 high, so the furthest offset is 296; row 4 ends at 276, which makes row 5
    // the first in view. One row or none is shorter than the table, so the offset goes to 0.
    const Case cases[] = {
        {"one row", 1, 0, {0, 0}}, {"no row", 0, 0, {0, 0}}, {"ten rows", 10, 100 + 9 * 44 - 200, {0, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingSource source({50});
        TableView table(Rect(0, 0, 320, 200));
        table.setDataSource(&source);
        table.setDelegate(&source);
        table.reloadData();
        // Scrolls to the very end, 2256 - 200 = 2056, which is past the end of each shorter list
        // below.
        table.scrollToRow({0, 49}, TableViewScrollPosition::Bottom, false);
        ASSERT_GT(table.contentOffset().y, 1000);

        source.setRows({c.rowsAfter});
        table.reloadData();
        EXPECT_EQ(table.contentOffset().y, c.offsetAfter);
        const std::vector<IndexPath> shown = table.indexPathsForVisibleRows();
        // An empty list has no front or back to compare, so `firstShown` is not used in that case.
        if (c.rowsAfter == 0) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.front(), c.firstShown);
            EXPECT_EQ(shown.back(), (IndexPath{0, c.rowsAfter - 1}));
        }
    }

    CountingSource source({50});
    TableView held(Rect(0, 0, 320, 200));
    held.setDataSource(&source);
    // No delegate here, so 50 rows of 44 make 2200 and the drag to 1500 stays inside the furthest
    // offset, 2000.
    held.reloadData();
    held.beginDragging();
    held.dragContentTo({0, 1500});
    source.setRows({1});
    held.reloadData();
    EXPECT_EQ(held.contentOffset().y, 1500);
    // Letting go is what brings the content back: the one row left fits, so the offset becomes 0.
    held.endDragging();
    EXPECT_EQ(held.contentOffset().y, 0);
}

// A reload from a row on (rows appended, a page merged) keeps the rows before it and asks only for the
// rest, yet lays the table out exactly as a whole reload does; where it cannot, it reloads whole.
TEST_F(TableViewTest, AReloadFromARowAsksOnlyFromThereAndLaysOutAsAWholeReloadWould) {
    struct Case {
        const char* what;
        std::vector<int> before;
        std::vector<int> after;
        IndexPath first;
        // Heights are asked once for each row laid out anew, so this number tells a partial reload
        // from a whole one.
        int heightsAsked;
    };
    // A start one past the last listed row is allowed: {1, 30} follows rows 0 to 29, and only the
    // 10 new rows are asked about. {1, 11} after rows 0 to 9 would leave row 10 unknown, so all 2
    // + 12 rows are asked about again.
    const Case cases[] = {
        {"rows appended to the last section", {2, 30}, {2, 40}, {1, 30}, 10},
        {"rows changed from the middle of a section", {2, 30}, {2, 30}, {1, 5}, 25},
        {"a section's rows changed: the later sections asked again", {5, 5, 5}, {5, 8, 5}, {1, 5}, 3 + 5},
        {"the first row of a section", {3, 4}, {3, 6}, {1, 0}, 6},
        {"beyond the rows listed: reloads whole", {2, 10}, {2, 12}, {1, 11}, 14},
        {"fewer rows than it would keep: reloads whole", {2, 10}, {2, 3}, {1, 5}, 5},
        {"a section it would keep is gone: reloads whole", {2, 10}, {2}, {1, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingSource source(c.before);
        source.titles = {"A", "B", "C"};
        // Mixed heights make a row laid out under the wrong index show up in the rectangles
        // compared below.
        source.tallEvery = 3;
        TableView table(Rect(0, 0, 320, 300), TableViewStyle::Grouped);
        table.setDataSource(&source);
        table.setDelegate(&source);
        table.reloadData();
        source.setRows(c.after);
        // Both records are cleared after the first load, so they hold only what the partial reload
        // asks.
        source.asked.clear();
        source.heightsAsked = 0;
        table.reloadData(c.first);
        EXPECT_EQ(source.heightsAsked, c.heightsAsked);
        // Fewer heights than rows means that something was kept. In the last three cases the two
        // numbers are equal, and a whole reload may ask for cells above `first`.
        if (c.heightsAsked < std::accumulate(c.after.begin(), c.after.end(), 0)) {
            for (const IndexPath& asked : source.asked) {
                EXPECT_GE(asked, c.first);  // the cells shown above it were kept
            }
        }

        // The yardstick: a fresh table that only ever saw the final rows.
        CountingSource wholeSource(c.after);
        wholeSource.titles = source.titles;
        wholeSource.tallEvery = 3;
        TableView whole(Rect(0, 0, 320, 300), TableViewStyle::Grouped);
        whole.setDataSource(&wholeSource);
        whole.setDelegate(&wholeSource);
        whole.reloadData();
        EXPECT_EQ(table.contentSize(), whole.contentSize());
        // Stops here on a mismatch, since the loops below take their section and row numbers from
        // `whole` and use them on both tables.
        ASSERT_EQ(table.numberOfSections(), whole.numberOfSections());
        for (int section = 0; section < whole.numberOfSections(); ++section) {
            EXPECT_EQ(table.rectForHeader(section), whole.rectForHeader(section));
            ASSERT_EQ(table.numberOfRows(section), whole.numberOfRows(section));
            for (int row = 0; row < whole.numberOfRows(section); ++row) {
                EXPECT_EQ(table.rectForRow({section, row}), whole.rectForRow({section, row}));
            }
        }
        ASSERT_EQ(table.indexPathsForVisibleRows(), whole.indexPathsForVisibleRows());
        for (const IndexPath& path : whole.indexPathsForVisibleRows()) {
            ASSERT_TRUE(table.cellForRow(path));
            EXPECT_EQ(table.cellForRow(path)->textLabel().text(), whole.cellForRow(path)->textLabel().text());
            EXPECT_EQ(table.cellForRow(path)->frame(), whole.cellForRow(path)->frame());
        }
    }
}

// A list of named rows that a person may delete by swiping, except the rows named "kept".
class DeletableRows final : public TableViewDataSource, public TableViewDelegate {
  public:
    explicit DeletableRows(std::vector<std::string> rows) : names(std::move(rows)) {}

    int numberOfRows(TableView&, int) override { return static_cast<int>(names.size()); }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath indexPath) override {
        // Makes a new cell for every request and never takes one from the pool, so finding the
        // same cell again after a deletion proves that the table kept it.
        auto cell = std::make_shared<TableViewCell>();
        cell->textLabel().setText(names[indexPath.row]);
        return cell;
    }
    bool canEditRow(TableView&, IndexPath indexPath) override { return names[indexPath.row] != "kept"; }
    std::string titleForDeleteConfirmationButton(TableView&, IndexPath) override { return "删除"; }
    void commitEditingStyle(TableView& table, TableViewCellEditingStyle style, IndexPath indexPath) override {
        // On any other style this returns from commitEditingStyle at once, leaving both the names
        // and the table as they were.
        ASSERT_EQ(style, TableViewCellEditingStyle::Delete);
        // The name goes first: deleteRows compares the source's count with its own, and a source
        // still holding the row would not match.
        names.erase(names.begin() + indexPath.row);
        table.deleteRows({indexPath}, true);
    }

    std::vector<std::string> names;
};

TEST_F(TableViewTest, ASwipedRowOffersItsDeleteButtonAndTheRowsBelowMoveUp) {
    DeletableRows rows({"a", "kept", "c", "d"});
    TableView table(Rect(0, 0, 320, 400));
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.reloadData();

    EXPECT_FALSE(swipe(*table.cellForRow({0, 1}), SwipeDirection::Left));
    EXPECT_FALSE(table.rowShowingDeleteButton());
    // Taken before the deletion, while "d" is row 3 at 3 * 44 = 132, to follow this very cell up
    // to row 2.
    const auto movingCell = table.cellForRow({0, 3});
    // The swipe starts on the label inside the cell, and still the row around it must answer.
    ASSERT_TRUE(swipe(table.cellForRow({0, 2})->textLabel(), SwipeDirection::Left));
    EXPECT_EQ(table.rowShowingDeleteButton(), (IndexPath{0, 2}));
    ASSERT_TRUE(tapText(table, "删除"));

    EXPECT_EQ(rows.names, (std::vector<std::string>{"a", "kept", "d"}));
    EXPECT_FALSE(table.rowShowingDeleteButton());
    EXPECT_EQ(table.numberOfRows(0), 3);
    EXPECT_EQ(table.cellForRow({0, 2}), movingCell);
    // frame() holds the final place, 2 * 44 = 88, at once, while presentedFrame() follows the
    // animation.
    EXPECT_EQ(movingCell->frame().y(), 88);
    EXPECT_EQ(movingCell->presentedFrame().y(), 132);  // still where it was, moving up
    // Moves the manual clock by the animation's full length, so the test does not wait in real
    // time.
    advance(TableView::kRowAnimationSeconds);
    EXPECT_EQ(movingCell->presentedFrame().y(), 88);
    EXPECT_EQ(table.contentSize().height, 3 * 44);
}

TEST_F(TableViewTest, ADeletionTheDataSourceDidNotMakeReloadsEverything) {
    DeletableRows rows({"a", "b", "c"});
    TableView table(Rect(0, 0, 320, 400));
    table.setDataSource(&rows);
    table.reloadData();
    rows.names = {"x"};  // two rows went, not one
    // Taking one row from three should leave two, but the source now reports one; the table then
    // trusts the source and drops its own count.
    table.deleteRows({{0, 0}}, false);
    EXPECT_EQ(table.numberOfRows(0), 1);
    EXPECT_EQ(table.cellForRow({0, 0})->textLabel().text(), "x");
}

}  // namespace
}  // namespace vorn::platform
