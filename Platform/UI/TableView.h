// Table views: sections of rows with heights, section headers and footers, a table header and footer
// view, and cells asked of the data source only for the rows that are visible, reused by identifier
// once they scroll out of sight.
#pragma once

#include <compare>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableViewCell.h"

namespace vorn::platform {

struct IndexPath {
    int section = 0;
    int row = 0;
    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

class TableView;

enum class TableViewCellEditingStyle { None = 0, Delete = 1, Insert = 2 };

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView& /*tableView*/) { return 1; }
    virtual int numberOfRows(TableView& tableView, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView& tableView, IndexPath indexPath) = 0;
    virtual std::string titleForHeader(TableView& /*tableView*/, int /*section*/) { return {}; }
    // Swipe-delete: whether a row may be deleted, and the deletion a person confirmed. The data source
    // removes the item, then the row (deleteRows) or reloads.
    virtual bool canEditRow(TableView& /*tableView*/, IndexPath /*indexPath*/) { return false; }
    virtual void commitEditingStyle(TableView& /*tableView*/, TableViewCellEditingStyle /*style*/,
                                    IndexPath /*indexPath*/) {}
};

class TableViewDelegate : public ScrollViewDelegate {
  public:
    // None: the table's own row height and section header and footer heights.
    virtual std::optional<double> heightForRow(TableView& /*tableView*/, IndexPath /*indexPath*/) {
        return {};
    }
    virtual std::optional<double> heightForHeader(TableView& /*tableView*/, int /*section*/) { return {}; }
    virtual std::optional<double> heightForFooter(TableView& /*tableView*/, int /*section*/) { return {}; }
    virtual std::shared_ptr<View> viewForHeader(TableView& /*tableView*/, int /*section*/) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooter(TableView& /*tableView*/, int /*section*/) { return nullptr; }
    virtual void willDisplayCell(TableView& /*tableView*/, TableViewCell& /*cell*/, IndexPath /*indexPath*/) {
    }
    virtual void didSelectRow(TableView& /*tableView*/, IndexPath /*indexPath*/) {}
    virtual void didDeselectRow(TableView& /*tableView*/, IndexPath /*indexPath*/) {}
    virtual std::string titleForDeleteConfirmationButton(TableView& /*tableView*/, IndexPath /*indexPath*/) {
        return "Delete";
    }
};

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewSeparatorStyle { None, SingleLine };

class TableView : public ScrollView {
  public:
    explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);

    std::string_view kind() const override { return "TableView"; }

    TableViewStyle style() const { return style_; }
    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* dataSource() const { return dataSource_; }
    // The table's delegate is also its scroll view delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* tableDelegate() const { return tableDelegate_; }

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height) { sectionHeaderHeight_ = height; }
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height) { sectionFooterHeight_ = height; }
    TableViewSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewSeparatorStyle style) { separatorStyle_ = style; }
    const Color& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& color) { separatorColor_ = color; }
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableFooterView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }

    // Asks the data source again for the sections, rows and the visible cells.
    void reloadData();
    // Like reloadData, for a data source whose rows before `first` are unchanged (rows appended to a
    // list, a page merged in): their heights and cells are kept, and only the rows from `first` on (and
    // the sections after it) are asked again, so appending costs what the new rows cost. A table not
    // yet loaded, or a `first` beyond its rows, reloads whole.
    void reloadData(IndexPath first);
    // A cell put aside for the identifier, or none.
    std::shared_ptr<TableViewCell> dequeueReusableCell(std::string_view identifier);

    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRows(int section) const;
    Rect rectForRow(IndexPath indexPath) const;
    Rect rectForHeader(int section) const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    // The cell of a visible row, or none.
    std::shared_ptr<TableViewCell> cellForRow(IndexPath indexPath) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;

    void selectRow(IndexPath indexPath, bool animated, TableViewScrollPosition position);
    void deselectRow(IndexPath indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void scrollToRow(IndexPath indexPath, TableViewScrollPosition position, bool animated);

    // Touch delivery: a tap on a cell selects its row and tells the delegate.
    void tapCell(const TableViewCell& cell);
    // Touch delivery: a left swipe on an editable row shows its delete button at the row's right end,
    // titled by the delegate; a tap on it hands the deletion to the data source. Answers whether the
    // button showed.
    bool swipeToDelete(const TableViewCell& cell);
    // The row whose delete button shows, if any.
    std::optional<IndexPath> rowShowingDeleteButton() const;

    // Takes rows out after the data source removed their items; the rows below move up, over
    // kRowAnimationSeconds when animated. Rows the data source did not remove are not guessed at: the
    // table then reloads everything.
    void deleteRows(const std::vector<IndexPath>& indexPaths, bool animated);
    static constexpr double kRowAnimationSeconds = 0.3;
    static constexpr double kDeleteButtonWidth = 80;

    void layoutSubviews() override;
    // Like the phone's table, a table that was never loaded loads its rows when it first shows.
    void didMoveToWindow() override;

  protected:
    void didChangeOffset() override { updateVisibleCells(); }

  private:
    struct RowSpan {
        double top = 0;
        double height = 0;
    };
    struct Section {
        double headerY = 0;
        double headerHeight = 0;
        double footerHeight = 0;
        // A deque, not a vector: a page of rows appended onto a long list adds its own spans without
        // moving the spans already laid out.
        std::deque<RowSpan> rows;
        std::shared_ptr<View> headerView;
        std::shared_ptr<View> footerView;
    };

    void computeLayout();
    // Lays out from `first` on, keeping the sections and rows before it.
    void layOutFrom(IndexPath first);
    // Asks the rows of `section` from `firstRow` on and its footer; answers where the section ends.
    double layOutRows(Section& section, int index, int firstRow, double y);
    void removeAccessories(std::size_t fromSection);
    bool canReloadFrom(IndexPath first);
    void updateVisibleCells();
    void enqueue(const std::shared_ptr<TableViewCell>& cell);
    void hideDeleteButton();
    bool deletionMatchesDataSource(const std::vector<int>& rowsBefore,
                                   const std::vector<IndexPath>& removed) const;
    void replaceAccessory(std::shared_ptr<View>& slot, std::shared_ptr<View> view);
    std::shared_ptr<View> makeHeaderView(int section);
    bool isValid(IndexPath indexPath) const;

    TableViewStyle style_;
    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    double rowHeight_ = 44;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    TableViewSeparatorStyle separatorStyle_ = TableViewSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::gray();
    bool allowsSelection_ = true;
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;
    std::vector<Section> sections_;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>, std::less<>> reusable_;
    std::optional<IndexPath> selected_;
    std::shared_ptr<View> deleteButton_;  // on the cell of the row offered for deletion
    bool loaded_ = false;
};

}  // namespace vorn::platform
