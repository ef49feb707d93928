/*
 * Wraps a table view with a pull-down header, a drag-up footer and a label for an empty list, and
 * forwards rows, heights, selection and editing to delegate_. policy_ selects the behaviour in
 * which the lists differ. Reloads do not act at once: they post the table's reload, then
 * endReloading if enableReload_ is set, then settleAfterLoad to the main run loop. tableHeight_
 * links setHeight to the placing of the footer.
 */
#include "Classes/Widgets/VornSimpleTableView.h"

#include <cmath>

#include "Classes/Widgets/PullToRefreshLook.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn {

using platform::Color;
using platform::Rect;

namespace {

constexpr double kBandWidth = 320;
const Color kSeparatorColor = Color::rgba(104 / 255.0, 104 / 255.0, 104 / 255.0);
const Rect kPromptFrame{0, 0, kBandWidth, 30};
const Rect kTimeLineFrame{0, 30, kBandWidth, 20};
const Rect kHeaderArrowFrame{20, 5, 15, 30};
const Rect kFooterPromptFrame{0, 15, kBandWidth, 30};
const Rect kFooterArrowFrame{80, 15, 15, 30};
const Rect kSpinnerFrame{18, 12, 20, 20};
// The middle of this frame is at 150 + 20 / 2 = 160, half of the 320-point band.
const Rect kCentredSpinnerFrame{150, 18, 20, 20};
constexpr double kHeaderFontSize = 13;
constexpr double kFooterFontSize = 15;
constexpr double kPlaceholderFontSize = 22;
constexpr double kPlaceholderWidth = 150;
constexpr double kPlaceholderHeight = 80;

}  // namespace

VornSimpleTableView::VornSimpleTableView(const Rect& frame, ListWidgetPolicy policy)
    : View(frame), policy_(std::move(policy)) {
    initializeWithFrame(frame);
}

VornSimpleTableView::~VornSimpleTableView() {
    // The table is shared and may outlive this widget, so both of its pointers back here are
    // cleared.
    dataTableView_->setDataSource(nullptr);
    dataTableView_->setDelegate(nullptr);
}

void VornSimpleTableView::initializeWithFrame(const Rect& frame) {
    setBackgroundColor(Color::clear());
    // The table starts with the initial tableHeight_, not the frame's height; setHeight or a
    // layout pass gives it the real one.
    dataTableView_ = std::make_shared<platform::TableView>(Rect(0, 0, frame.width(), tableHeight_));
    dataTableView_->setBackgroundColor(Color::clear());
    dataTableView_->setShowsVerticalScrollIndicator(true);
    dataTableView_->setShowsHorizontalScrollIndicator(false);
    dataTableView_->setSeparatorColor(kSeparatorColor);
    dataTableView_->setSeparatorStyle(platform::TableViewSeparatorStyle::None);
    dataTableView_->setDataSource(this);
    dataTableView_->setDelegate(this);
    addSubview(dataTableView_);
    // The header must be built first: with spinnersOnly, buildFooter also fades labels and an
    // arrow that buildHeader creates.
    buildHeader();
    buildFooter();

    // The label is centred and then raised by 50 points: in a 320 × 480 frame it starts at x =
    // (320 - 150) / 2 = 85 and y = (480 - 80) / 2 - 50 = 150.
    noDataLabel_ = refresh::makePromptLabel(
        Rect((frame.width() - kPlaceholderWidth) / 2, (frame.height() - kPlaceholderHeight) / 2 - 50,
             kPlaceholderWidth, kPlaceholderHeight),
        kPlaceholderFontSize);
    noDataLabel_->setText(refresh::languageText("NO_DATA_STRING"));
    noDataLabel_->setHidden(true);
    addSubview(noDataLabel_);

    updateDateString_ = refresh::updateStamp();
    // This hides the footer, so it has to follow buildFooter.
    enableReloadMore(false);
}

void VornSimpleTableView::buildHeader() {
    const Rect spinnerFrame = policy_.spinnersOnly ? kCentredSpinnerFrame : kSpinnerFrame;
    // The band lies just above the content's origin, so it comes into view only when the table is
    // pulled down or inset. It also starts fully transparent.
    refreshHeaderView_ =
        std::make_shared<View>(Rect(0, -refresh::kBandHeight, kBandWidth, refresh::kBandHeight));
    refreshHeaderView_->setAlpha(0);
    refreshLabel_ = refresh::makePromptLabel(kPromptFrame, kHeaderFontSize);
    refreshTimeLabel_ = refresh::makePromptLabel(kTimeLineFrame, kHeaderFontSize);
    arrowImageView_ = refresh::makeArrow(kHeaderArrowFrame);
    loadingView_ = refresh::makeSpinner(spinnerFrame);
    for (const std::shared_ptr<View>& part :
         {std::static_pointer_cast<View>(refreshLabel_), std::static_pointer_cast<View>(refreshTimeLabel_),
          std::static_pointer_cast<View>(arrowImageView_), std::static_pointer_cast<View>(loadingView_)}) {
        refreshHeaderView_->addSubview(part);
    }
    dataTableView_->addSubview(refreshHeaderView_);
}

void VornSimpleTableView::buildFooter() {
    const Rect spinnerFrame = policy_.spinnersOnly ? kCentredSpinnerFrame : kSpinnerFrame;
    // The footer has no height until cellForRow places it; with footerClipsContents its parts stay
    // unseen until then.
    refreshFooterView_ = std::make_shared<View>(Rect(0, 0, kBandWidth, 0));
    refreshFooterView_->setClipsToBounds(policy_.footerClipsContents);
    moreRefreshLabel_ = refresh::makePromptLabel(kFooterPromptFrame, kFooterFontSize);
    moreRefreshLabel_->setText(refresh::languageText(refresh::kDragMorePrompt));
    moreArrowImageView_ = refresh::makeArrow(kFooterArrowFrame);
    moreLoadingView_ = refresh::makeSpinner(spinnerFrame);
    for (const std::shared_ptr<View>& part : {std::static_pointer_cast<View>(moreRefreshLabel_),
                                              std::static_pointer_cast<View>(moreArrowImageView_),
                                              std::static_pointer_cast<View>(moreLoadingView_)}) {
        refreshFooterView_->addSubview(part);
    }
    dataTableView_->addSubview(refreshFooterView_);

    if (policy_.spinnersOnly) {
        for (View* part :
             {static_cast<View*>(refreshLabel_.get()), static_cast<View*>(refreshTimeLabel_.get()),
              static_cast<View*>(arrowImageView_.get()), static_cast<View*>(moreRefreshLabel_.get()),
              static_cast<View*>(moreArrowImageView_.get())}) {
            part->setAlpha(0);
        }
        // The footer's spinner turns from the start but is transparent, so raising its alpha is
        // enough to show it.
        moreLoadingView_->setAlpha(0);
        moreLoadingView_->startAnimating();
    }
}

void VornSimpleTableView::setTableHeightKeepingOrigin(double height) {
    const Rect table = dataTableView_->frame();
    dataTableView_->setFrame(Rect(table.origin, {table.width(), height}));
}

void VornSimpleTableView::setHeight(int height) {
    // The height is stored first because cellForRow may use it to place the footer, even when the
    // widget's own frame does not change.
    tableHeight_ = height;
    if (policy_.heightResizesWidget) {
        const Rect current = frame();
        setFrame(Rect(current.origin, {current.width(), tableHeight_}));
    }
    setTableHeightKeepingOrigin(tableHeight_);
    if (policy_.heightSwitchesSeparatorsOff) {
        dataTableView_->setSeparatorStyle(platform::TableViewSeparatorStyle::None);
    }
}

void VornSimpleTableView::layoutSubviews() {
    if (!dataTableView_) {
        return;
    }
    // Under this policy setHeight would set the widget's own frame from inside its layout pass, so
    // only the table is resized and tableHeight_ keeps its value.
    if (policy_.heightResizesWidget) {
        setTableHeightKeepingOrigin(bounds().height());
    } else {
        // The chat list's height is always whole points.
        setHeight(static_cast<int>(std::trunc(bounds().height())));
    }
}

void VornSimpleTableView::enableReloadMore(bool enabled) {
    enableDraggingMore_ = enabled;
    // Enabling shows the footer at once, but the next numberOfRows hides it again if there are no
    // rows.
    refreshFooterView_->setHidden(!enabled);
}

void VornSimpleTableView::setHeaderTextColor(const Color& color) {
    refreshLabel_->setTextColor(color);
    refreshTimeLabel_->setTextColor(color);
}

void VornSimpleTableView::setFooterTextColor(const Color& color) {
    moreRefreshLabel_->setTextColor(color);
}

void VornSimpleTableView::setHeaderUIActivityIndicatorViewStyle(platform::ActivityIndicatorStyle style) {
    loadingView_->setStyle(style);
}

void VornSimpleTableView::setPlaceHolder(std::string text) {
    noDataLabel_->setText(std::move(text));
}

void VornSimpleTableView::setPlaceHolderTextColor(const Color& color) {
    noDataLabel_->setTextColor(color);
}

void VornSimpleTableView::showPlaceHolder(bool shows) {
    noDataLabel_->setHidden(!shows);
}

void VornSimpleTableView::setPageInfo(std::int64_t current, std::int64_t total) {
    currentPage_ = current;
    totalPage_ = total;
}

bool VornSimpleTableView::isLastPage() const {
    if (policy_.lastPageTest == ListWidgetPolicy::LastPageTest::Logged) {
        // The logged flag is stricter than the result: page 3 of 3 logs 1, while 0 of 0 and 4 of 3
        // log 0, yet all three count as the last page.
        const int bothEqual = currentPage_ == totalPage_ && currentPage_ != 0 ? 1 : 0;
        platform::logLine(platform::format("isLastPage : %d : %d %d", bothEqual, currentPage_, totalPage_));
    }
    // Before setPageInfo has reported more pages than the current one, equal values such as 0 and
    // 0 already mean there is nothing further to load.
    return currentPage_ >= totalPage_;
}

// Posts a member function to the main run loop. The weak reference lets the widget go while the
// work waits; the work is then skipped.
void VornSimpleTableView::queue(void (VornSimpleTableView::*work)()) {
    platform::RunLoop::main().post([weak = weak_from_this(), work] {
        if (const auto view = weak.lock()) {
            (static_cast<VornSimpleTableView&>(*view).*work)();
        }
    });
}

void VornSimpleTableView::reloadTableData() {
    reloadFromRow(0);
}

void VornSimpleTableView::reloadTableDataFrom(std::size_t firstChangedItem) {
    // Whole division finds the row that holds the item: with 3 items per row, item 7 is in row 2,
    // which is reloaded from its first cell. itemsPerRow must be at least 1.
    reloadFromRow(static_cast<int>(firstChangedItem / static_cast<std::size_t>(policy_.itemsPerRow)));
}

void VornSimpleTableView::reloadFromRow(int firstRow) {
    // The reload is posted before the two steps below so that they find the table with its new
    // rows. Row 0 means the whole table; a later row is passed on as a position in section 0.
    platform::RunLoop::main().post([weak = weak_from_this(), firstRow] {
        if (const auto view = weak.lock()) {
            platform::TableView& table = *static_cast<VornSimpleTableView&>(*view).dataTableView_;
            if (firstRow == 0) {
                table.reloadData();
            } else {
                table.reloadData({0, firstRow});
            }
        }
    });
    // enableReload_ is read now, not when the queued work runs, so changing it afterwards does not
    // affect this reload.
    if (enableReload_) {
        queue(&VornSimpleTableView::endReloading);
    }
    queue(&VornSimpleTableView::settleAfterLoad);
}

// Ends a refresh with the same closing steps as a reload but leaves the table's rows alone, for a
// load that brought nothing new to show.
void VornSimpleTableView::stopRefreshData() {
    if (enableReload_) {
        queue(&VornSimpleTableView::endReloading);
    }
    queue(&VornSimpleTableView::settleAfterLoad);
}

std::shared_ptr<platform::TableViewCell> VornSimpleTableView::dequeueReusableCellWithIdentifier(
    std::string_view identifier) {
    return dataTableView_->dequeueReusableCell(identifier);
}

int VornSimpleTableView::numberOfRows(platform::TableView&, int) {
    int rows = 0;
    // The list is asked for on each call and not kept, so the delegate's current data decides the
    // count. No delegate, a null list or a value that is not an array gives 0 rows.
    const platform::Dictionary* list = delegate_ != nullptr ? delegate_->arrayOfTableView(*this) : nullptr;
    if (list != nullptr && list->is_array()) {
        const auto items = static_cast<int>(list->size());
        // Rounds up so that a partly filled row counts: 7 items at 3 per row give (7 + 2) / 3 = 3
        // rows. A next page adds one more, so even an empty list then has 1 row.
        rows = (items + policy_.itemsPerRow - 1) / policy_.itemsPerRow + (hasNextPage_ ? 1 : 0);
    }
    // Counting rows also settles the footer: it shows only if dragging for more is enabled and
    // there is at least one row.
    refreshFooterView_->setHidden(!(enableDraggingMore_ && rows != 0));
    return rows;
}

std::shared_ptr<platform::TableViewCell> VornSimpleTableView::cellForRow(platform::TableView&,
                                                                         platform::IndexPath indexPath) {
    const double resting = policy_.footerBelowWidgetHeight ? frame().height() : tableHeight_;
    const double contentHeight = dataTableView_->contentSize().height;
    // The footer is moved whenever a cell is requested, as the content height may have changed. It
    // goes below the content, or to the resting height if the content is shorter: with a resting
    // height of 400, content of 300 puts it at 400 and content of 900 at 900.
    refreshFooterView_->setFrame(
        Rect(0, contentHeight > resting ? contentHeight : resting, kBandWidth, refresh::kBandHeight));
    return delegate_ != nullptr ? delegate_->cellForRowAtIndex(*this, indexPath.row) : nullptr;
}

std::optional<double> VornSimpleTableView::heightForRow(platform::TableView&, platform::IndexPath indexPath) {
    if (delegate_ == nullptr) {
        return std::nullopt;
    }
    return delegate_->heightForRowAtIndex(*this, indexPath.row);
}

void VornSimpleTableView::didSelectRow(platform::TableView&, platform::IndexPath indexPath) {
    if (delegate_ != nullptr) {
        delegate_->didSelectedAtIndex(*this, indexPath.row);
    }
}

bool VornSimpleTableView::canEditRow(platform::TableView&, platform::IndexPath indexPath) {
    // The delegate's answer counts only if the policy allows it, the delegate is of the message
    // kind and it returns a value; otherwise enableEdit_ decides for every row.
    if (policy_.delegateDecidesEditing) {
        if (auto* deciding = dynamic_cast<MessageVornSimpleTableViewDelegate*>(delegate_)) {
            if (const auto answer = deciding->canEditRowAtIndexPath(*this, indexPath)) {
                return *answer;
            }
        }
    }
    return enableEdit_;
}

// Without a title of its own the delete button keeps the platform's.
std::string VornSimpleTableView::titleForDeleteConfirmationButton(platform::TableView& tableView,
                                                                  platform::IndexPath indexPath) {
    if (!enableEdit_) {
        return {};
    }
    // A title fixed by the policy wins over editText_.
    if (const auto& title = policy_.deleteTitle ? policy_.deleteTitle : editText_) {
        return *title;
    }
    return platform::TableViewDelegate::titleForDeleteConfirmationButton(tableView, indexPath);
}

void VornSimpleTableView::commitEditingStyle(platform::TableView&, platform::TableViewCellEditingStyle style,
                                             platform::IndexPath indexPath) {
    // Other editing styles are ignored. No row is removed here: the delegate has to change its
    // list and ask for a reload.
    if (style == platform::TableViewCellEditingStyle::Delete && delegate_ != nullptr) {
        delegate_->commitEditingStyle(*this, style, indexPath.row);
    }
}

}  // namespace vorn
