/*
 * Shows one post with its comments below it, and loads both. viewWillAppear starts the chain: the
 * post is requested first, its reply or a stored copy fills the top cell, and only then are the
 * comments requested, page by page, into dataSource_. The loading flag stays set along the whole
 * chain and keeps a second load from starting; endCommentsLoad clears it. The comment list is laid
 * out at its full height inside a box in one scroll view, so after each change of the comments
 * updateListUI has to measure the rows and place everything below the post again.
 */
#include "Classes/Modules/Community/CircleLayout1DetailViewController.h"

#include <algorithm>

#include "Classes/Modules/Community/CircleOpening.h"
#include "Classes/Modules/Community/CirclePages.h"
#include "Classes/Modules/Community/CircleScreenNames.h"
#include "Classes/Modules/Community/ForumNotifications.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/Labels.h"
#include "Classes/Screens/PictureOrTitle.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/ServerReplies.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/BarItems.h"

namespace vorn::community {
namespace {

// The screen's own layout: the post on top, the framed box of comments under it (heading, then the
// list), the report button under the box.
const platform::Rect kTopCellFrame{0, 0, 320, 145};
// The height of 0 is replaced by updateListUI, as are the top of the box and that of the report
// button: both depend on the height of the post.
const platform::Rect kBoxFrame{10, 0, 300, 0};
const platform::Rect kHeadingFrame{10, 3, 280, 20};
// The heading ends at 3 + 20 = 23, and the list starts 2 points below it.
constexpr double kListTop = 25;
const platform::Rect kReportFrame{10, 0, 80, 30};
constexpr double kBoxGap = 10;
constexpr double kReportGap = 5;
constexpr double kContentWidth = 320;
// The height of a row whose text takes one line of 21; commentRowHeight adds only what the text
// needs beyond that line.
constexpr double kOneLineRow = 88;
constexpr double kOneLineText = 21;
constexpr double kPictureExtra = 60;
// Has to equal the text width CircleLayout1Cell uses in a comment list, or the text would wrap
// differently from what was measured here.
constexpr double kCommentTextWidth = 220;
// Row 0 carries tag 100. showUserInfoAtIndex takes the offset off again, so both places have to
// use this constant.
constexpr int kRowTagOffset = 100;
constexpr screens::ButtonTitle kWriteTitle{"CIRCLE_COMMENT_DETAIL_TITLE", "评论"};

}  // namespace

CircleLayout1DetailViewController::~CircleLayout1DetailViewController() {
    // The cell keeps a bare pointer to this screen and is shared with the scroll view, so it may
    // live longer than the screen. It is null when the view was never loaded.
    if (topLayoutCell_) {
        topLayoutCell_->setDelegate(nullptr);
    }
}

// A text 42 high gives 88 + (42 - 21) = 109 without a picture. An empty or shorter text never
// takes the row below 88, because the difference is held at 0 or more.
double CircleLayout1DetailViewController::commentRowHeight(const platform::Dictionary& comment) {
    const double textHeight = platform::Font::systemFont(14)
                                  .sizeOf(platform::stringForKey(comment, "comment"), kCommentTextWidth)
                                  .height;
    const bool hasPicture = !platform::isBlankValue(platform::valueForKey(comment, "pic"));
    return kOneLineRow + std::max(0.0, textHeight - kOneLineText) + (hasPicture ? kPictureExtra : 0);
}

// Only creates the views and nests them; initView, run from viewDidLoad, styles them and connects
// the list. The base call comes first because the lines below use its view and its list.
void CircleLayout1DetailViewController::loadView() {
    PagedListScreen::loadView();
    contentScrollView_ = std::make_shared<platform::ScrollView>(view()->bounds());
    topLayoutCell_ = std::make_shared<CircleLayout1Cell>();
    containView_ = std::make_shared<platform::View>(kBoxFrame);
    label1_ = screens::makeLabel(kHeadingFrame, 14, platform::Color::black());
    reportButton_ = std::make_shared<platform::Button>(kReportFrame);
    reportButton_->setTitle("举报");
    reportButton_->setTitleColor(screens::colorOfText("#0089c9"));
    reportButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { reportButtonAction(); });
    // Stays hidden until the first load of comments has ended, well or not: refreshData shows it.
    reportButton_->setHidden(true);
    containView_->addSubview(label1_);
    // The comment list lives inside the box and does not scroll: the scroll view does.
    containView_->addSubview(dataTableView().shared_from_this());
    screens::setTop(dataTableView(), kListTop);
    contentScrollView_->addSubview(containView_);
    contentScrollView_->addSubview(reportButton_);
    view()->addSubview(contentScrollView_);
    writeButton_ = std::make_shared<platform::Button>(platform::Rect{0, 0, 32, 32});
    screens::showPictureOrTitle(*writeButton_, platform::Image::named(kWriteReviewPicture), kWriteTitle);
    writeButton_->setShowsTouchWhenHighlighted(true);
    writeButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control&) { goToPublishDiscussion(); });
}

void CircleLayout1DetailViewController::viewDidLoad() {
    PagedListScreen::viewDidLoad();
    // The notification only sets a mark and loads nothing by itself. The reload happens the next
    // time the screen appears.
    detailObservations_.observe(kShouldRefreshListData,
                                [this](const platform::Notification&) { shouldRefreshListData_ = true; });
    initView();
}

void CircleLayout1DetailViewController::initView() {
    navigationItem().setRightBarButtonItem(std::make_shared<platform::BarButtonItem>(writeButton_));
    containView_->setCornerRadius(3);
    containView_->setBorderWidth(0.8);
    containView_->setBorderColor(screens::colorOfText("#bdbcbd"));

    VornSimpleTableView& list = dataTableView();
    list.setDelegate(this);
    screens::styleList(list);
    // The widget's own pulling and paging are off: further comments are asked for by a tap on the
    // load-more row, which this screen adds as its last row.
    list.enableReloadMore(false);
    list.setEnableReload(false);
    list.dataTableView().setScrollEnabled(false);
    platform::Rect listFrame = list.frame();
    listFrame.origin.x = 0;
    listFrame.size.width = kBoxFrame.width();
    list.setFrame(listFrame);
    // The widget keeps its table's width as made: the rows are as wide as the box only with the table.
    screens::setWidth(list.dataTableView(), kBoxFrame.width());
    commentsInSight_ = std::make_unique<screens::TableInSight>(contentScrollView_, list.shared_from_this(),
                                                               list.dataTableView());
    // The height is 0 while there are no comments; updateListUI passes the real one each time the
    // list changes.
    commentsInSight_->setPlace({0, kListTop, kBoxFrame.width(), 0});

    topLayoutCell_->setFrame(kTopCellFrame);
    // Set before the first setDataInfo, which reads the flag when it lays out the cell.
    topLayoutCell_->setHideLine(true);
    topLayoutCell_->setDelegate(this);
    contentScrollView_->addSubview(topLayoutCell_);
    // Post and box stay hidden until there is something to show: updateDetailUI reveals the cell,
    // updateListUI the box.
    topLayoutCell_->setHidden(true);
    containView_->setHidden(true);
    label1_->setText(screens::languageText("CIRCLE_COMMENT_DETAIL_TITLE"));
    // updateListUI reads this height to stretch the box down to the bottom of the scroll view, so
    // it has to be set before any comments arrive.
    screens::setHeight(*contentScrollView_, getViewFrameHeight() - getTopMargin() - getBottomMargin());
}

void CircleLayout1DetailViewController::viewWillAppear(bool animated) {
    PagedListScreen::viewWillAppear(animated);
    // Coming back to a fully loaded screen loads nothing unless the refresh mark is set. When the
    // post or the comments are still missing after a failure, each new appearance tries again. A
    // load under way is never doubled.
    const bool holdsAll = !circleDataInfo_.is_null() && !circleCommentListDataInfo_.is_null();
    if ((holdsAll && !shouldRefreshListData_) || loading()) {
        return;
    }
    setLoading(true);
    initDetailData(true);
}

std::string CircleLayout1DetailViewController::postId() const {
    // Read from the record the screen was opened with, because the id is needed for the request
    // and the stored copy before circleDataInfo_ is filled.
    return platform::stringForKey(dataInfo_, "id");
}

// --- The post --------------------------------------------------------------------------------------

void CircleLayout1DetailViewController::initDetailData(bool fresh) {
    if (fresh) {
        // The post has no pages: the page number reset here is that of the comments which follow.
        setCurrentPage(0);
    }
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    sendRequest(
        kCirclePostAction, {{"commentId", postId()}},
        [this](const platform::Dictionary& reply) { didLoadPost(reply); },
        [this](const platform::HttpError& /*error*/) { didFailPost(); });
}

// A reply that is no record is taken as a failure: the stored post stays and may be shown.
void CircleLayout1DetailViewController::didLoadPost(const platform::Dictionary& reply) {
    if (!screens::isFilledReply(reply)) {
        didFailPost();
        return;
    }
    circleDataInfo_ = reply;
    // Only a filled reply gets here, so a bad one never overwrites the copy that didFailPost falls
    // back on.
    screens::storeReply(kCirclePostAction, postId(), reply);
    updateDetailUI();
    // The loading flag and the progress display are left on, as the comments belong to the same
    // load; endCommentsLoad ends both.
    initCommentListData(true);
}

// Ends in one of three ways. A post already on screen stays, with an alert. With no post on screen
// and no usable stored copy there is only the alert, and the next appearance tries again.
// Otherwise the stored post is shown without an alert and its comments are requested.
void CircleLayout1DetailViewController::didFailPost() {
    shouldRefreshListData_ = false;
    setLoading(false);
    progressHUD()->dismiss();
    if (!circleDataInfo_.is_null()) {
        screens::showLoadErrorAlert();
        return;
    }
    const platform::Dictionary stored = screens::storedReply(kCirclePostAction, postId());
    if (!screens::isFilledReply(stored)) {
        screens::showLoadErrorAlert();
        return;
    }
    circleDataInfo_ = stored;
    updateDetailUI();
    // Set again because it was cleared above: without it a tap or a new appearance could start a
    // second load beside this one.
    setLoading(true);
    initCommentListData(true);
}

void CircleLayout1DetailViewController::updateDetailUI() {
    topLayoutCell_->setHidden(false);
    // The cell sets its own height from the record here, which is why the box below it can only be
    // placed afterwards.
    topLayoutCell_->setDataInfo(circleDataInfo_);
}

// --- The comments ----------------------------------------------------------------------------------

std::string CircleLayout1DetailViewController::commentsCacheKey() const {
    // The post's id is part of the key, so that the comments of one post are never shown under
    // another.
    return platform::format("%@%@", kCirclePostsAction, postId());
}

// currentPage() counts from 0 and the server's pages from 1: a fresh load resets it and asks for
// "1". The callbacks carry `fresh` along, since the reply itself does not tell whether it starts
// the list or continues it.
void CircleLayout1DetailViewController::initCommentListData(bool fresh) {
    if (fresh) {
        setCurrentPage(0);
    }
    requestPage(
        kCirclePostsAction, {{"current", platform::format("%d", currentPage() + 1)}, {"commentId", postId()}},
        [this, fresh](platform::Dictionary&& reply) { didLoadComments(fresh, std::move(reply)); },
        [this, fresh] { didFailComments(fresh); });
}

// Further pages are appended as they come, without merging; the page is stored before its records move.
void CircleLayout1DetailViewController::didLoadComments(bool fresh, platform::Dictionary&& reply) {
    if (!reply.is_object()) {
        didFailComments(fresh);
        return;
    }
    keepCirclePage(kCirclePostsAction, commentsCacheKey(), fresh, storedTextOf(reply));
    // Taken before the new page is appended, as it marks the first changed row. With 20 comments
    // listed, the table is redrawn from row 20, which was the load-more row and now holds the
    // first new comment. A fresh load gives 0 and redraws the whole table.
    const std::size_t listedBefore = fresh ? 0 : dataSource_.size();
    circleCommentListDataInfo_ = appendPageOfReply(fresh, std::move(reply));
    if (listedBefore == 0) {
        dataTableView().reloadTableData();
    } else {
        dataTableView().reloadTableDataFrom(listedBefore);  // the rows listed before stay as they are
    }
    // Comes after the page is appended, because the height is summed over dataSource_ and depends
    // on whether this was the last page.
    updateListUI();
    endCommentsLoad();
}

// A failed next page keeps the list and draws the load-more row clickable again.
void CircleLayout1DetailViewController::didFailComments(bool fresh) {
    // The flags are cleared before the table is redrawn, as cellForRowAtIndex reads
    // isMoreRefreshing_ to choose between the loading and the click state.
    endCommentsLoad();
    dataTableView().stopRefreshData();
    // Stored comments are used only when nothing is listed, and then without an alert. A failed
    // refresh over a filled list keeps the comments already there.
    if (fresh && dataSource_.empty()) {
        if (!showStoredComments()) {
            screens::showLoadErrorAlert();
        }
    } else {
        dataTableView().reloadTableData();
        screens::showLoadErrorAlert();
    }
    refreshData();
}

// The common end of a comment load, whether it succeeded or failed. Until the loading flag is
// cleared here, viewWillAppear and a tap on the load-more row start nothing.
void CircleLayout1DetailViewController::endCommentsLoad() {
    shouldRefreshListData_ = false;
    isMoreRefreshing_ = false;
    setLoading(false);
    progressHUD()->dismiss();
    refreshData();
}

bool CircleLayout1DetailViewController::showStoredComments() {
    platform::Dictionary stored = firstKeptCirclePage(kCirclePostsAction, commentsCacheKey());
    if (stored.is_null()) {
        return false;
    }
    // Appending, not replacing, is enough: the only caller has checked that the list is empty. As
    // circleCommentListDataInfo_ is filled now, the next appearance counts the comments as loaded.
    circleCommentListDataInfo_ = appendPageOfReply(false, std::move(stored));
    dataTableView().reloadTableData();
    updateListUI();
    return true;
}

void CircleLayout1DetailViewController::refreshData() {
    reportButton_->setHidden(false);
}

// On the last page the load-more row lies below the list's frame, out of sight.
double CircleLayout1DetailViewController::listHeight() const {
    // Uses the same row heights as heightForRowAtIndex; if they differed, the box would cut rows
    // off or leave a gap. Two comments without pictures, with texts 21 and 42 high, make 88 + 109
    // = 197, plus the load-more row while pages remain.
    double height = 0;
    for (const platform::Dictionary& comment : dataSource_) {
        height += commentRowHeight(comment);
    }
    return height + (dataTableView().isLastPage() ? 0 : kMoreRowHeight);
}

// The box reaches at least the bottom of the scroll view; the report button lies under it.
void CircleLayout1DetailViewController::updateListUI() {
    containView_->setHidden(false);
    const double list = listHeight();
    const double boxTop = screens::bottomOf(*topLayoutCell_) + kBoxGap;
    // With a post 82 high the box starts at 92. A list of 197 needs 222, but in a scroll view 416
    // high the box is stretched to 416 - 92 = 324. The report button then stands at 421 and the
    // content ends at 451.
    const double boxHeight = std::max(list + kListTop, contentScrollView_->frame().height() - boxTop);
    platform::Rect box = containView_->frame();
    box.origin.y = boxTop;
    box.size.height = boxHeight;
    containView_->setFrame(box);
    screens::setTop(*reportButton_, boxTop + boxHeight + kReportGap);
    contentScrollView_->setContentSize(
        {kContentWidth, boxTop + boxHeight + kReportGap + reportButton_->frame().height()});
    commentsInSight_->setPlace({0, kListTop, kBoxFrame.width(), list});
}

// --- Rows ------------------------------------------------------------------------------------------

platform::Dictionary* CircleLayout1DetailViewController::arrayOfTableView(
    VornSimpleTableView& /*tableView*/) {
    // Not a copy of the comments: the list reads no more than the length, and the rows read the comments
    // themselves.
    rows_.get_ref<platform::Dictionary::array_t&>().resize(dataSource_.size() + 1);
    // The length includes the load-more row, even with no comments: 3 comments give 4 rows, the
    // last at index 3. The pointer leads to a member, so it stays good after the call.
    return &rows_;
}

std::shared_ptr<platform::TableViewCell> CircleLayout1DetailViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    auto cell = std::dynamic_pointer_cast<CircleLayout1Cell>(
        tableView.dequeueReusableCellWithIdentifier(CircleLayout1Cell::kIdentifier));
    if (!cell) {
        cell = std::make_shared<CircleLayout1Cell>();
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // All the flags are set before setDataInfo, which draws from them at once, and they are set
    // for every row because a reused cell still has those of its former row.
    cell->setIsMoreRefreshing(isMoreRefreshing_);
    cell->setIsLastPage(tableView.isLastPage());
    cell->setIsCommentList(true);
    const bool isComment = static_cast<std::size_t>(index) < dataSource_.size();
    cell->setIsMore(!isComment);
    if (isComment) {
        cell->setRow(index);
        cell->setDelegate(this);
        cell->setDataInfo(dataSource_[static_cast<std::size_t>(index)]);
    } else {
        // An empty record takes the former comment's texts and picture out of a reused cell.
        cell->setDataInfo(platform::Dictionary::object());
    }
    cell->setTag(index + kRowTagOffset);
    return cell;
}

double CircleLayout1DetailViewController::heightForRowAtIndex(VornSimpleTableView& /*tableView*/, int index) {
    if (static_cast<std::size_t>(index) >= dataSource_.size()) {
        return kMoreRowHeight;
    }
    return commentRowHeight(dataSource_[static_cast<std::size_t>(index)]);
}

// Only the load-more row reacts, once: a second tap while the page loads asks for nothing.
void CircleLayout1DetailViewController::didSelectedAtIndex(VornSimpleTableView& /*tableView*/, int index) {
    // Index dataSource_.size() is the load-more row; taps on comments have smaller ones and end
    // here. The loading check covers a fresh load too, so a further page is never requested while
    // the list is being renewed.
    if (static_cast<std::size_t>(index) != dataSource_.size() || loading() || dataTableView().isLastPage()) {
        return;
    }
    // Set before the table is redrawn, so that the row shows its loading state while the page is
    // on its way.
    isMoreRefreshing_ = true;
    setLoading(true);
    dataTableView().reloadTableData();
    initCommentListData(false);
}

void CircleLayout1DetailViewController::showUserInfoAtIndex(CircleLayout1Cell& cell, int index) {
    // The top cell is recognised by its address, since this screen gives it no row tag. For the
    // listed cells the tag leads back to the comment: 103 is row 3.
    if (&cell == topLayoutCell_.get()) {
        if (!circleDataInfo_.is_null()) {
            openCircleAuthor(*this, platform::stringForKey(circleDataInfo_, "memberId"));
        }
        return;
    }
    const platform::Dictionary& comment =
        platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index - kRowTagOffset));
    if (!comment.is_null()) {
        openCircleAuthor(*this, platform::stringForKey(comment, "memberId"));
    }
}

void CircleLayout1DetailViewController::showCellImageAtIndex(CircleLayout1Cell& /*cell*/, int /*index*/,
                                                             const std::string& picture) {
    openCirclePicture(*this, picture);
}

// --- Writing and reporting -------------------------------------------------------------------------

void CircleLayout1DetailViewController::goToPublishDiscussion() {
    // The value 1 closes the post to comments: the member gets an alert instead of the writing
    // screen.
    if (isNoComment_ == 1) {
        screens::showMessageAlert(screens::languageText("CIRCLR_PUBLISH_CANNOT_COMMENT_TIPS"));
        return;
    }
    openCirclePublishing(*this, platform::stringForKey(circleDataInfo_, "id"));
}

// The report names the post's author, not the member who reports it.
void CircleLayout1DetailViewController::reportButtonAction() {
    const std::string commentId = platform::stringForKey(circleDataInfo_, "id");
    const std::string authorId = platform::stringForKey(circleDataInfo_, "memberId");
    // The function given here refers to the two local strings, so it may only run before this
    // method returns. A screen that is no ReportReceiver is left without the ids.
    screens::pushScreen(*this, kCircleReportScreen,
                        {std::nullopt, controllerInfo(), std::nullopt,
                         [&commentId, &authorId](platform::ViewController& screen) {
                             if (auto* report = dynamic_cast<ReportReceiver*>(&screen)) {
                                 report->setCommentId(commentId);
                                 report->setMemberId(authorId);
                             }
                         }});
}

}  // namespace vorn::community
