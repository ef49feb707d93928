/*
 * Shows a long list of rows with cells for just those in sight. Layout asks the data source and
 * delegate for counts, heights, headers and footers and stores the resulting spans in sections_;
 * updateVisibleCells() then compares the spans with bounds(), the visible part of the content, and
 * fills visible_ with cells keyed by index path. Cells that leave go through enqueue() into
 * reusable_, from where dequeueReusableCell() hands them out again. Geometry and validity checks
 * use the stored sections, so a change in the data source takes effect only after a reload or
 * deleteRows(). Until loaded_ is set, no cells are made.
 */
#include "Platform/UI/TableView.h"

#include <algorithm>
#include <set>

#include "Platform/Foundation/Log.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Button.h"

namespace vorn::platform {
namespace {

constexpr double kGroupedSectionSpacing = 10;
constexpr double kTitledHeaderHeight = 22;

}  // namespace

// A grouped table starts with 10 points above and 10 below each section, so two neighbouring
// sections stand 20 apart; a plain one starts with no gaps.
TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == TableViewStyle::Grouped ? kGroupedSectionSpacing : 0),
      sectionFooterHeight_(style == TableViewStyle::Grouped ? kGroupedSectionSpacing : 0) {
    setBackgroundColor(Color::white());
    setAlwaysBounceVertical(true);
}

// The same object serves twice: the table asks it about rows, and the scroll view base gets it as
// its own delegate.
void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    replaceAccessory(tableHeaderView_, std::move(view));
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    replaceAccessory(tableFooterView_, std::move(view));
}

// `slot` refers to the header or footer member itself. The accessory's height counts in the
// layout, so a loaded table is laid out anew; before the first load that load will place it.
void TableView::replaceAccessory(std::shared_ptr<View>& slot, std::shared_ptr<View> view) {
    if (slot) {
        slot->removeFromSuperview();
    }
    slot = std::move(view);
    if (slot) {
        addSubview(slot);
    }
    if (loaded_) {
        reloadData();
    }
}

// An unknown section counts as having no rows, which lets isValid() pass any section number
// without checking it first.
int TableView::numberOfRows(int section) const {
    return section >= 0 && section < numberOfSections() ? static_cast<int>(sections_[section].rows.size())
                                                        : 0;
}

bool TableView::isValid(IndexPath indexPath) const {
    return indexPath.row >= 0 && indexPath.row < numberOfRows(indexPath.section);
}

// A view from the delegate wins over the data source's title, and an empty title means no header
// view. The data source must be set; the layout loop ensures this, as it has no sections to visit
// without one.
std::shared_ptr<View> TableView::makeHeaderView(int section) {
    if (tableDelegate_ != nullptr) {
        if (auto view = tableDelegate_->viewForHeader(*this, section)) {
            return view;
        }
    }
    const std::string title = dataSource_->titleForHeader(*this, section);
    if (title.empty()) {
        return nullptr;
    }
    auto label = std::make_shared<Label>();
    label->setText(title);
    label->setFont(Font::boldSystemFont(17));
    return label;
}

// Takes the views out of the tree but leaves the section entries, which the caller drops
// afterwards. Dropping the entries first would lose the pointers needed to remove the views.
void TableView::removeAccessories(std::size_t fromSection) {
    for (std::size_t index = fromSection; index < sections_.size(); ++index) {
        for (const auto& view : {sections_[index].headerView, sections_[index].footerView}) {
            if (view) {
                view->removeFromSuperview();
            }
        }
    }
}

void TableView::computeLayout() {
    layOutFrom({0, 0});
}

// Lays out everything from `first` to the end and keeps what lies before it. {0, 0} starts from
// nothing; {2, 3} leaves sections 0 and 1 alone, keeps the header and rows 0 to 2 of section 2,
// and asks again for the rest. For any start but {0, 0} the section must exist and hold at least
// first.row rows, which canReloadFrom() checks.
void TableView::layOutFrom(IndexPath first) {
    const double width = bounds().width();
    double y = 0;
    if (first.section == 0 && first.row == 0) {
        removeAccessories(0);
        sections_.clear();
        if (tableHeaderView_) {
            tableHeaderView_->setFrame(Rect(0, 0, width, tableHeaderView_->frame().height()));
            y = tableHeaderView_->frame().height();
        }
    } else {
        // The section of `first` keeps its header and the rows above `first`; its footer is asked again.
        Section& kept = sections_[first.section];
        if (kept.footerView) {
            kept.footerView->removeFromSuperview();
            kept.footerView = nullptr;
        }
        removeAccessories(first.section + 1);
        // This only shrinks the list, so `kept` still refers to its section. New sections are
        // appended further down, after the last use of `kept`.
        sections_.resize(first.section + 1);
        // Continues at the bottom of what is kept: if the row before `first` has top 88 and height
        // 44, the next row starts at 132; with no rows kept, it starts right under the header.
        y = first.row == 0 ? kept.headerY + kept.headerHeight
                           : kept.rows[first.row - 1].top + kept.rows[first.row - 1].height;
        y = layOutRows(kept, first.section, first.row, y);
        ++first.section;
    }
    const int sectionCount = dataSource_ != nullptr ? std::max(0, dataSource_->numberOfSections(*this)) : 0;
    for (int index = first.section; index < sectionCount; ++index) {
        Section section;
        section.headerView = makeHeaderView(index);
        const auto askedHeader =
            tableDelegate_ ? tableDelegate_->heightForHeader(*this, index) : std::nullopt;
        // The delegate's height comes first. Failing that, a header view in a table whose own
        // header height is 0 gets 22, so that its title has room; otherwise the table's height
        // applies, with or without a view. A plain table thus gives 22 to a titled section and 0
        // to an untitled one.
        section.headerHeight = askedHeader.value_or(
            section.headerView && sectionHeaderHeight_ == 0 ? kTitledHeaderHeight : sectionHeaderHeight_);
        section.headerY = y;
        if (section.headerView) {
            section.headerView->setFrame(Rect(0, y, width, section.headerHeight));
            addSubview(section.headerView);
        }
        y = layOutRows(section, index, 0, y + section.headerHeight);
        sections_.push_back(std::move(section));
    }
    if (tableFooterView_) {
        tableFooterView_->setFrame(Rect(0, y, width, tableFooterView_->frame().height()));
        y += tableFooterView_->frame().height();
    }
    setContentSize({width, y});
}

// Measures the rows from `firstRow` on, then the footer, and returns the y where the next section
// begins. With y at 22 and two rows of 44, the spans start at 22 and 66 and the footer at 110.
double TableView::layOutRows(Section& section, int index, int firstRow, double y) {
    // Never fewer than the rows kept.
    const int rowCount = std::max(firstRow, dataSource_->numberOfRows(*this, index));
    section.rows.resize(firstRow);
    for (int row = firstRow; row < rowCount; ++row) {
        const auto asked = tableDelegate_ ? tableDelegate_->heightForRow(*this, {index, row}) : std::nullopt;
        const double height = asked.value_or(rowHeight_);
        section.rows.push_back({y, height});
        y += height;
    }
    section.footerView = tableDelegate_ ? tableDelegate_->viewForFooter(*this, index) : nullptr;
    const auto askedFooter = tableDelegate_ ? tableDelegate_->heightForFooter(*this, index) : std::nullopt;
    // The height counts even when there is no footer view, which is how grouped sections get their
    // gap below.
    section.footerHeight = askedFooter.value_or(sectionFooterHeight_);
    if (section.footerView) {
        section.footerView->setFrame(Rect(0, y, bounds().width(), section.footerHeight));
        addSubview(section.footerView);
    }
    return y + section.footerHeight;
}

// Starts over from the data source. The shown cells are queued before new ones are asked for, so
// the data source can reuse them at once.
void TableView::reloadData() {
    loaded_ = true;
    hideDeleteButton();
    // The loop walks a copy, so it stays valid even if taking a cell out of the tree leads to a
    // change in visible_.
    for (const auto& [indexPath, cell] : std::map(visible_)) {
        enqueue(cell);
    }
    visible_.clear();
    computeLayout();
    // The selection is held by position, not by content: with {0, 2} selected it stays on the
    // third row, whatever that row now shows, and is dropped only if the row no longer exists.
    if (selected_ && !isValid(*selected_)) {
        selected_.reset();
    }
    updateVisibleCells();
}

bool TableView::canReloadFrom(IndexPath first) {
    // A row equal to the current count is allowed, since that is where appended rows begin: a
    // section of 20 rows that grows to 40 can reload from row 20.
    if (!loaded_ || dataSource_ == nullptr || first.section < 0 || first.section >= numberOfSections() ||
        first.row < 0 || first.row > numberOfRows(first.section)) {
        return false;
    }
    // The sections and rows before the first changed one must all still be there.
    return dataSource_->numberOfSections(*this) > first.section &&
           dataSource_->numberOfRows(*this, first.section) >= first.row;
}

// The caller vouches that nothing before `first` has changed, because those spans and cells are
// kept without asking again. When the start does not fit the old layout or the new data, the whole
// table reloads instead.
void TableView::reloadData(IndexPath first) {
    if (!canReloadFrom(first)) {
        reloadData();
        return;
    }
    hideDeleteButton();
    // visible_ is ordered by index path, so everything from the lower bound on is at or after
    // `first`. Cells before it stay in the tree untouched.
    for (auto it = visible_.lower_bound(first); it != visible_.end();) {
        enqueue(it->second);
        it = visible_.erase(it);
    }
    layOutFrom(first);
    if (selected_ && !isValid(*selected_)) {
        selected_.reset();
    }
    updateVisibleCells();
}

// Puts a cell away for reuse, without its delete button or selection, so that neither turns up on
// another row. It does not touch visible_; the caller must remove the entry there.
void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell) {
    if (deleteButton_ && deleteButton_->superview() == cell.get()) {
        hideDeleteButton();
    }
    cell->removeFromSuperview();
    cell->setSelected(false);
    reusable_[cell->reuseIdentifier()].push_back(cell);
}

// Ownership passes from the queue to the caller, so one cell cannot be handed out twice. A null
// answer means none is waiting under this identifier and the data source has to make a new cell.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(std::string_view identifier) {
    const auto found = reusable_.find(identifier);
    if (found == reusable_.end() || found->second.empty()) {
        return nullptr;
    }
    auto cell = std::move(found->second.back());
    found->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

Rect TableView::rectForRow(IndexPath indexPath) const {
    if (!isValid(indexPath)) {
        return {};
    }
    const Section& section = sections_[indexPath.section];
    const RowSpan& span = section.rows[indexPath.row];
    return {0, span.top, bounds().width(), span.height};
}

Rect TableView::rectForHeader(int section) const {
    if (section < 0 || section >= numberOfSections()) {
        return {};
    }
    return {0, sections_[section].headerY, bounds().width(), sections_[section].headerHeight};
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> paths;
    const Rect visibleArea = bounds();
    for (int section = 0; section < numberOfSections(); ++section) {
        const std::deque<RowSpan>& spans = sections_[section].rows;
        // Rows lie in order: start from the last row that begins above the visible area.
        const auto first = std::ranges::upper_bound(spans, visibleArea.minY(), {}, &RowSpan::top);
        // With rows of 44 from 0 and the visible area starting at 100, the search finds the row at
        // 132, and stepping back one gives the row at 88, which reaches into view. In a section
        // that ends above the area, the step lands on its last row, which the intersection test
        // below rejects.
        auto row = static_cast<int>(first == spans.begin() ? 0 : first - spans.begin() - 1);
        for (; row < numberOfRows(section) && spans[row].top < visibleArea.maxY(); ++row) {
            if (rectForRow({section, row}).intersects(visibleArea)) {
                paths.push_back({section, row});
            }
        }
    }
    return paths;
}

void TableView::updateVisibleCells() {
    if (!loaded_ || dataSource_ == nullptr) {
        return;
    }
    const std::vector<IndexPath> wanted = indexPathsForVisibleRows();
    // Cells out of sight are queued before the missing ones are requested, so a scrolled table can
    // fill its new rows with the cells it has just given up.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (std::find(wanted.begin(), wanted.end(), it->first) == wanted.end()) {
            enqueue(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    for (const IndexPath& indexPath : wanted) {
        if (visible_.contains(indexPath)) {
            continue;
        }
        auto cell = dataSource_->cellForRow(*this, indexPath);
        // The row stays blank and is not recorded, so the next update asks for it again.
        if (!cell) {
            continue;
        }
        cell->setFrame(rectForRow(indexPath));
        // Queued cells lose their selected state, so it is restored here from selected_. This is
        // also how a row selected while out of sight gets its mark when it scrolls in.
        cell->setSelected(selected_ == indexPath);
        if (tableDelegate_ != nullptr) {
            // The delegate gets the cell after its frame and selection are set, so its own changes
            // have the last word before the cell goes in.
            tableDelegate_->willDisplayCell(*this, *cell, indexPath);
        }
        // Index 0 puts the cell beneath the other subviews, so headers and footers stay on top of
        // the rows.
        insertSubview(cell, 0);
        visible_.emplace(indexPath, std::move(cell));
    }
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (const auto& [indexPath, cell] : visible_) {
        cells.push_back(cell);
    }
    return cells;
}

// Answers null for a valid row that is out of sight, since only shown rows have cells.
std::shared_ptr<TableViewCell> TableView::cellForRow(IndexPath indexPath) const {
    const auto found = visible_.find(indexPath);
    return found == visible_.end() ? nullptr : found->second;
}

// Goes by the identity of the cell, so one that waits in the reuse queue has no index path.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (const auto& [indexPath, shown] : visible_) {
        if (shown.get() == &cell) {
            return indexPath;
        }
    }
    return std::nullopt;
}

// Moves the single selection without telling the delegate; tapCell() does that. The row may be out
// of sight, in which case just selected_ changes until its cell is made.
void TableView::selectRow(IndexPath indexPath, bool animated, TableViewScrollPosition position) {
    if (!isValid(indexPath)) {
        return;
    }
    if (selected_ && *selected_ != indexPath) {
        if (auto previous = cellForRow(*selected_)) {
            previous->setSelected(false, animated);
        }
    }
    selected_ = indexPath;
    if (auto cell = cellForRow(indexPath)) {
        cell->setSelected(true, animated);
    }
    // None means no scrolling here, whereas scrollToRow() takes the same value as a request to
    // bring the row into view.
    if (position != TableViewScrollPosition::None) {
        scrollToRow(indexPath, position, animated);
    }
}

void TableView::deselectRow(IndexPath indexPath, bool animated) {
    if (selected_ != indexPath) {
        return;
    }
    selected_.reset();
    if (auto cell = cellForRow(indexPath)) {
        cell->setSelected(false, animated);
    }
}

void TableView::scrollToRow(IndexPath indexPath, TableViewScrollPosition position, bool animated) {
    if (!isValid(indexPath)) {
        return;
    }
    const Rect row = rectForRow(indexPath);
    const double height = bounds().height();
    double y = contentOffset().y;
    switch (position) {
        case TableViewScrollPosition::Top:
            y = row.y();
            break;
        case TableViewScrollPosition::Middle:
            y = row.midY() - height / 2;
            break;
        case TableViewScrollPosition::Bottom:
            y = row.maxY() - height;
            break;
        case TableViewScrollPosition::None:
            scrollRectToVisible(row, animated);
            return;
    }
    // For a row at 440 to 484 in a table 400 high, Top gives 440, Middle 262 and Bottom 84. Rows
    // near either end would ask for an offset beyond the content, as Middle does for the first
    // row, and stop at the limit instead.
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

void TableView::tapCell(const TableViewCell& cell) {
    const auto indexPath = indexPathForCell(cell);
    if (!indexPath || !allowsSelection_) {
        return;
    }
    // The delegate may let go of the table while it handles the selection; this reference keeps it
    // alive until the call returns.
    const auto keepAlive = weak_from_this().lock();
    selectRow(*indexPath, false, TableViewScrollPosition::None);
    if (tableDelegate_ != nullptr) {
        tableDelegate_->didSelectRow(*this, *indexPath);
    }
}

// Offers deletion and removes nothing itself: the rows go only if the button is tapped and the
// data source acts on it. A refused swipe leaves a button on another row in place, while an
// accepted one replaces it, so at most one is shown.
bool TableView::swipeToDelete(const TableViewCell& cell) {
    const auto indexPath = indexPathForCell(cell);
    if (!indexPath || dataSource_ == nullptr || !dataSource_->canEditRow(*this, *indexPath)) {
        return false;
    }
    hideDeleteButton();
    const std::string title = tableDelegate_ != nullptr
                                  ? tableDelegate_->titleForDeleteConfirmationButton(*this, *indexPath)
                                  : "Delete";
    const Rect row = cell.bounds();
    auto button =
        std::make_shared<Button>(Rect(row.width() - kDeleteButtonWidth, 0, kDeleteButtonWidth, row.height()));
    button->setTitle(title);
    button->setBackgroundColor(Color::rgba(1, 0, 0));
    button->addTarget(this, ControlEvent::TouchUpInside, [this](Control& tapped) {
        // The row is looked up at the tap, not remembered from the swipe, because deletions may
        // have moved the cell to another index since. This has to come before hideDeleteButton(),
        // which takes the button off the cell that identifies the row.
        const auto* owner = dynamic_cast<const TableViewCell*>(tapped.superview());
        const auto confirmed = owner ? indexPathForCell(*owner) : std::nullopt;
        hideDeleteButton();
        if (confirmed && dataSource_ != nullptr) {
            const auto keepAlive = weak_from_this().lock();
            dataSource_->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, *confirmed);
        }
    });
    deleteButton_ = button;
    // The cell came in as const, so the entry in visible_ supplies the pointer through which it
    // can be changed.
    visible_.at(*indexPath)->addSubview(std::move(button));
    return true;
}

std::optional<IndexPath> TableView::rowShowingDeleteButton() const {
    const auto* cell =
        deleteButton_ ? dynamic_cast<const TableViewCell*>(deleteButton_->superview()) : nullptr;
    return cell ? indexPathForCell(*cell) : std::nullopt;
}

void TableView::hideDeleteButton() {
    // The member is emptied before the button leaves the tree, so a nested call finds nothing to
    // do. Calling this with no button shown is harmless.
    if (const auto button = std::exchange(deleteButton_, nullptr)) {
        button->removeFromSuperview();
    }
}

// Compares the new layout with the old counts: a section that had 5 rows and lost 2 must now have
// 3, and the number of sections must be unchanged.
bool TableView::deletionMatchesDataSource(const std::vector<int>& rowsBefore,
                                          const std::vector<IndexPath>& removed) const {
    if (static_cast<int>(rowsBefore.size()) != numberOfSections()) {
        return false;
    }
    for (int section = 0; section < numberOfSections(); ++section) {
        const auto gone = std::count_if(removed.begin(), removed.end(),
                                        [section](const IndexPath& path) { return path.section == section; });
        if (numberOfRows(section) != rowsBefore[section] - gone) {
            return false;
        }
    }
    return true;
}

// The data source must already be without the rows when this is called, because the layout asks it
// for the new counts. Cells of the remaining rows are kept and moved, not requested again.
void TableView::deleteRows(const std::vector<IndexPath>& indexPaths, bool animated) {
    if (!loaded_) {
        return;
    }
    hideDeleteButton();
    std::vector<int> rowsBefore;
    for (int section = 0; section < numberOfSections(); ++section) {
        rowsBefore.push_back(numberOfRows(section));
    }
    std::vector<IndexPath> removed;
    // The set drops repeated paths and the check drops unknown ones; either would inflate the
    // number of removed rows and make the comparison with the data source fail.
    for (const IndexPath& path : std::set<IndexPath>(indexPaths.begin(), indexPaths.end())) {
        if (isValid(path)) {
            removed.push_back(path);
        }
    }
    // The cells that stay move to the index their row has once the removed rows are gone.
    std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
    for (const auto& [path, cell] : visible_) {
        if (std::find(removed.begin(), removed.end(), path) != removed.end()) {
            enqueue(cell);
            continue;
        }
        // Each removed row above in the same section moves a cell up by one: with rows 1 and 3
        // gone, the cell of row 4 becomes row 2.
        const auto above = std::count_if(removed.begin(), removed.end(), [&path](const IndexPath& gone) {
            return gone.section == path.section && gone.row < path.row;
        });
        kept.emplace(IndexPath{path.section, path.row - static_cast<int>(above)}, cell);
    }
    visible_.clear();
    computeLayout();
    if (!deletionMatchesDataSource(rowsBefore, removed)) {
        logLine("TableView: the rows deleted do not match the data source; the table reloads");
        // visible_ is empty by now, so reloadData() would not find these cells; they are queued
        // here or they would stay in the tree under the new ones.
        for (const auto& [path, cell] : kept) {
            enqueue(cell);
        }
        reloadData();
        return;
    }
    visible_ = std::move(kept);
    selected_.reset();
    const auto moveRows = [this] {
        for (const auto& [path, cell] : visible_) {
            cell->setFrame(rectForRow(path));
        }
    };
    // The cells still have their old frames, so the animated change slides them from there to the
    // places the new layout gives them.
    if (animated) {
        Animation::animate(Duration(kRowAnimationSeconds), moveRows);
    } else {
        moveRows();
    }
    // The rows below have moved up, and those now in sight without a cell get one.
    updateVisibleCells();
}

void TableView::didMoveToWindow() {
    ScrollView::didMoveToWindow();
    // The first load waits until the table is in a window and has a data source. A table already
    // loaded by an explicit reloadData() is not loaded again when it changes windows.
    if (!loaded_ && window() != nullptr && dataSource_ != nullptr) {
        reloadData();
    }
}

// A table scrolls only up and down: its rows and its content keep its own width when it is resized.
void TableView::layoutSubviews() {
    if (loaded_) {
        const double width = bounds().width();
        for (const auto& [indexPath, cell] : visible_) {
            // Only x and width are imposed; the vertical place comes from the cell's own frame, so
            // no heights are asked for again.
            cell->setFrame(Rect(0, cell->frame().y(), width, cell->frame().height()));
        }
        if (contentSize().width != width) {
            setContentSize({width, contentSize().height});
        }
        // A taller or moved visible area may show more rows, and a smaller one frees some cells.
        updateVisibleCells();
    }
}

}  // namespace vorn::platform
