/*
 * Shows one forum topic with its replies in a single table and lets a member answer, collect or
 * report it. Loading is a chain: the topic is requested first, then a page of replies, and
 * endLoading() closes the chain on success or failure by redrawing and freeing the loading flag.
 * Row 0 is a header cell built once, so a reply at position n of dataList_ sits in row n + 1. The
 * header's height depends on the web view, so it is placed again when the body has loaded. The
 * reply box lives in the window rather than in this screen's view; keyboard notifications show,
 * move and hide it.
 */
#include "Classes/Modules/Community/QuonforumLayout1DetailViewController.h"

#include <cmath>

#include "Classes/Modules/Community/ForumNotifications.h"
#include "Classes/Modules/Community/ForumScreenNames.h"
#include "Classes/Modules/Community/ForumTexts.h"
#include "Classes/Modules/Community/QuonforumLayout1ListCell.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/DescriptionWebView.h"
#include "Classes/Screens/FavouriteToggle.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/Labels.h"
#include "Classes/Screens/MemberGate.h"
#include "Classes/Screens/PagedListScreen.h"
#include "Classes/Screens/ReportOpening.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BarItems.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Window.h"

namespace vorn::community {
namespace {

// The header's own layout: the title, the author line, the body with its picture, the report bar.
constexpr double kWidth = 320;
constexpr double kGap = 8;
const platform::Rect kTitleFrame{8, 8, 304, 20};
// The author line starts one gap under a one-line title: 8 + 20 + 8 = 36. initViewByData() moves
// it down when the title needs more lines.
const platform::Rect kUserFrame{0, 36, kWidth, 40};
const platform::Rect kIconFrame{8, 4, 32, 32};
const platform::Rect kNameFrame{48, 11, 150, 18};
const platform::Rect kTimeFrame{200, 11, 112, 18};
const platform::Rect kWebFrame{8, 0, 304, 0};
const platform::Rect kPictureFrame{8, 0, 304, 200};
const platform::Rect kReportBarFrame{0, 0, kWidth, 36};
const platform::Rect kReportButtonFrame{8, 4, 60, 28};
const platform::Rect kCollectFrame{280, 6, 24, 24};
// The reply box: the framed text at the top, the counter and the two buttons under it.
const platform::Rect kReplyBoxFrame{0, 0, kWidth, 91};
const platform::Rect kReplyTextFrame{8, 8, 300, 36};
// The buttons end at 53 + 30 = 83, and a gap of 8 under them gives the box its starting height of
// 91.
constexpr double kButtonsTop = 53;
constexpr double kButtonHeight = 30;
// Only a starting place: the box is moved to the keyboard's top edge once the keyboard reports its
// frame.
constexpr double kReplyBoxTop = 300;
constexpr double kMaxTextHeight = 76;
constexpr double kMoveSeconds = 0.3;
// Replies the server is taken to send per page.
constexpr std::int64_t kRepliesPerPage = 10;

constexpr const char* kCollected = "forum_collect.png";
constexpr const char* kNotCollected = "forum_uncollect.png";

std::shared_ptr<platform::Button> makeBoxButton(const platform::Rect& frame, const std::string& title,
                                                const char* background, const platform::Color& border) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setTitle(title);
    button->setBackgroundColor(screens::colorOfText(background));
    button->setBorderWidth(0.5);
    button->setBorderColor(border);
    button->setCornerRadius(3);
    return button;
}

}  // namespace

// The views are checked for null because loadView() may never have run.
QuonforumLayout1DetailViewController::~QuonforumLayout1DetailViewController() {
    // Drops the delayed reload queued by didSendReply(), whose closure uses this object.
    platform::RunLoop::main().cancelPerforms(this);
    if (uitableView_) {
        uitableView_->setDelegate(nullptr);
    }
    if (mContentWebview_) {
        mContentWebview_->setDelegate(nullptr);
    }
    if (replyTextView_) {
        replyTextView_->setDelegate(nullptr);
    }
    if (replyView_) {
        // The window may still hold the box, so it would stay on screen after this object is gone.
        replyView_->removeFromSuperview();
    }
}

void QuonforumLayout1DetailViewController::loadView() {
    VornPageViewController::loadView();
    uitableView_ = std::make_shared<VornSimpleTableView>(view()->bounds());
    view()->addSubview(uitableView_);
    // Both builders must run before viewDidLoad(), as initView() styles the parts they create
    // without checking for null.
    buildHeader();
    buildReplyBox();
}

void QuonforumLayout1DetailViewController::buildHeader() {
    labelTitle_ = screens::makeLabel(kTitleFrame, 17, platform::Color::black());
    iconImageVIew_ = std::make_shared<VornImageView>(kIconFrame);
    nameLabel_ = screens::makeLabel(kNameFrame, 14, platform::Color::black());
    timeLabel_ = screens::makeLabel(kTimeFrame, 12, platform::Color::black());
    timeLabel_->setTextAlignment(platform::TextAlignment::Right);
    lineLabel1_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, 0.5});
    lineLabel2_ = std::make_shared<platform::View>(platform::Rect{0, kUserFrame.height() - 0.5, kWidth, 0.5});
    userView_ = std::make_shared<platform::View>(kUserFrame);
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             lineLabel1_, iconImageVIew_, nameLabel_, timeLabel_, lineLabel2_}) {
        userView_->addSubview(part);
    }
    // The height is taken from the author line's bottom, 36 + 40 = 76, and is set again when the
    // title's height is known.
    topView_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, screens::bottomOf(*userView_)});
    topView_->addSubview(labelTitle_);
    topView_->addSubview(userView_);

    mContentWebview_ = std::make_shared<platform::WebView>(kWebFrame);
    // The body is written by members: none of its scripts runs.
    mContentWebview_->setJavaScriptEnabled(false);
    // The body's height is not known until it has loaded; didFinishLoad() then lays the header out
    // again.
    mContentWebview_->setDelegate(this);
    contentImageView_ = std::make_shared<VornImageView>(kPictureFrame);
    contentImageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    // placeHeaderParts() reads this flag to decide whether the picture takes up room, so it starts
    // hidden until a topic brings one.
    contentImageView_->setHidden(true);
    contentView_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, 0});
    contentView_->addSubview(mContentWebview_);
    contentView_->addSubview(contentImageView_);

    reportButton_ = std::make_shared<platform::Button>(kReportButtonFrame);
    reportButton_->setTitle("举报");
    reportButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { reportButtionAction(); });
    storeImageView_ = std::make_shared<platform::ImageView>(kCollectFrame);
    storeImageView_->setImage(platform::Image::named(kNotCollected));
    // The button has the image's frame and is added after it, so the image shows the state while
    // the button takes the tap.
    collectButton_ = std::make_shared<platform::Button>(kCollectFrame);
    collectButton_->setTitle("收藏");
    collectButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                              [this](platform::Control&) { collectButtonAction(); });
    reportView_ = std::make_shared<platform::View>(kReportBarFrame);
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             reportButton_, storeImageView_, collectButton_}) {
        reportView_->addSubview(part);
    }
    headerView_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, 0});
    for (const auto& part :
         std::initializer_list<std::shared_ptr<platform::View>>{topView_, contentView_, reportView_}) {
        headerView_->addSubview(part);
    }
    // One cell is kept for the header and handed out on each reload, so the web view inside keeps
    // its loaded page instead of starting over.
    headerCell_ = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, "Header");
    headerCell_->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    headerCell_->contentView().addSubview(headerView_);
}

void QuonforumLayout1DetailViewController::buildReplyBox() {
    replyView_ = std::make_shared<platform::View>(kReplyBoxFrame);
    // Stays hidden and without a parent until openReplyBox() attaches it and the keyboard has come
    // up.
    replyView_->setHidden(true);
    replyTextView_ = std::make_shared<platform::TextView>(
        platform::Rect{2, 0.5, kReplyTextFrame.width() - 4, kReplyTextFrame.height() - 1});
    replyTextView_->setFont(platform::Font::systemFont(14));
    replyTextView_->setDelegate(this);
    replyBgView_ = std::make_shared<platform::View>(kReplyTextFrame);
    replyBgView_->addSubview(replyTextView_);
    hintLabel_ = screens::makeLabel({12, 8, 200, 36}, 14, platform::Color::gray());
    hintLabel_->setText("回复内容");
    countLabel_ = screens::makeLabel({8, kButtonsTop, 100, kButtonHeight}, 13, platform::Color::gray());
    cancelButton_ = makeBoxButton({170, kButtonsTop, 65, kButtonHeight}, "取消", "#ffffff",
                                  screens::colorOfText("#d1d1d1"));
    cancelButton_->setTitleColor(platform::Color::black());
    cancelButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { cancelButtonAction(); });
    sendButton_ =
        makeBoxButton({245, kButtonsTop, 65, kButtonHeight}, "发送", "#404040", platform::Color::black());
    sendButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { sendButtonAction(); });
    // The hint comes after the text's frame in this list, so it is drawn over the empty text.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             replyBgView_, hintLabel_, countLabel_, cancelButton_, sendButton_}) {
        replyView_->addSubview(part);
    }
}

void QuonforumLayout1DetailViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    // Must come before the first request: it creates the measuring cell and empties the lists that
    // the table's callbacks read.
    initView();
    initData(true);
}

void QuonforumLayout1DetailViewController::initView() {
    uitableView_->setDelegate(this);
    screens::stylePagedList(*uitableView_);
    uitableView_->setBackgroundColor(platform::Color::white());
    uitableView_->dataTableView().setShowsVerticalScrollIndicator(false);
    // The bottom bar's room is taken off only for home layouts that keep the bar on this screen.
    const double bottom = screens::homeLayoutKeepsBottomBar() ? getBottomMargin() : 0;
    // Rounded down to whole points, so the table never reaches past the room left for it.
    uitableView_->setHeight(static_cast<int>(std::floor(getViewFrameHeight() - getTopMargin() - bottom)));
    placeHeaderParts();

    nameLabel_->setTextColor(screens::colorOfText("#0082c9"));
    timeLabel_->setTextColor(screens::colorOfText("#999999"));
    lineLabel1_->setBackgroundColor(screens::colorOfText("#d1d1d1"));
    lineLabel2_->setBackgroundColor(screens::colorOfText("#d1d1d1"));
    reportButton_->setTitleColor(screens::colorOfText("#0089c9"));
    replyView_->setBackgroundColor(screens::colorOfText("#f1f1f1"));
    replyBgView_->setBorderWidth(0.5);
    replyBgView_->setBorderColor(screens::colorOfText("#d1d1d1"));
    replyBgView_->setCornerRadius(3);
    replyTextView_->setTextColor(screens::colorOfText("#brbrbr"));
    countLabel_->setText(platform::format("0/%d", kMaxWordCount));
    noDataView()->setTextColor(platform::Color::black());

    // Measures reply rows and is not put into the table. It gets no delegate, so nothing it does
    // can reach this screen.
    sampleCell_ = std::make_shared<QuonforumLayout1DetailCell>();
    sampleCell_->setTag(999);
    dataList_ = platform::Dictionary::array();
    statusList_.clear();

    // Made here but put into the navigation bar by refreshData(), once there is a topic to answer.
    replyButton_ = std::make_shared<platform::Button>(platform::Rect{0, 0, 32, 32});
    replyButton_->setImage(platform::Image::named("reply.png"));
    replyButton_->setShowsTouchWhenHighlighted(true);
    replyButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control&) { replyButtonAction(); });
}

std::string QuonforumLayout1DetailViewController::tabIdOrNone() const {
    return platform::stringForKey(controllerInfo(), "TabId");
}

// --- Loading -----------------------------------------------------------------------------------------

void QuonforumLayout1DetailViewController::initData(bool fresh) {
    // The fresh flag travels through the whole chain: true starts again at the first page of
    // replies, false appends the next one. The topic itself is requested in both cases.
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    sendRequest(
        kTopicDetailAction, {{"projectDB", kForumDatabase}, {"topicId", topicId_}},
        [this, fresh](const platform::Dictionary& reply) { didLoadTopic(fresh, reply); },
        [this](const platform::HttpError& /*error*/) {
            // With no topic the replies are not requested, but the chain must still be closed, or
            // the loading flag would stay set and block later refreshes.
            progressHUD()->dismiss();
            endLoading();
        });
}

void QuonforumLayout1DetailViewController::didLoadTopic(bool fresh, const platform::Dictionary& reply) {
    // Replaced even by an empty reply; refreshData() then hides the table and shows the
    // missing-topic panel.
    data_ = reply;
    // An empty reply forgets the stored copy for this tab instead of storing nothing over it.
    screens::storeReplyOrForget(kTopicDetailAction, tabIdOrNone(), reply, !reply.is_null() && !reply.empty());
    progressHUD()->dismiss();
    // The replies are requested even when the topic came back empty; didLoadReplies() then leaves
    // the header alone.
    refreshComments(fresh);
}

void QuonforumLayout1DetailViewController::refreshComments(bool fresh) {
    // Also called on its own after a reply was sent, when the topic need not be loaded again.
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    if (fresh) {
        // Pages are requested as current + 1, so resetting to 0 asks for page 1, and a current
        // page of 2 asks for page 3.
        setCurrentPage(0);
    }
    sendRequest(
        kReplyPageAction,
        {{"projectDB", kForumDatabase},
         {"topicId", topicId_},
         {"current", platform::format("%d", currentPage() + 1)}},
        [this, fresh](const platform::Dictionary& reply) { didLoadReplies(fresh, reply); },
        [this](const platform::HttpError& /*error*/) {
            progressHUD()->dismiss();
            endLoading();
        });
}

void QuonforumLayout1DetailViewController::didLoadReplies(bool fresh, const platform::Dictionary& reply) {
    progressHUD()->dismiss();
    if (const platform::Dictionary& page = platform::valueForKey(reply, "pageList");
        page.is_array() && !page.empty()) {
        // The old rows are dropped only once a page with records has arrived; a missing or empty
        // page leaves the list as it was.
        if (fresh) {
            dataList_ = platform::Dictionary::array();
        }
        for (const platform::Dictionary& record : page) {
            dataList_.push_back(record);
        }
    }
    // An empty topic has no title, body or author to show, so the header is left as it is.
    if (data_.is_object() && !data_.empty()) {
        filterPageInfomation(reply);
        initViewByData();
    }
    const auto held = static_cast<std::int64_t>(dataList_.size());
    if (held > 0) {
        // The page reached is worked out from the rows held, rounded up: 10 replies give (10 - 1)
        // / 10 + 1 = 1, 11 give 2 and 25 give 3.
        uitableView_->setPageInfo((held - 1) / kRepliesPerPage + 1, totalPage());
    } else {
        // Kept apart because the formula above would give page 1 for an empty list: -1 / 10 is 0
        // in whole numbers.
        uitableView_->setPageInfo(0, 0);
    }
    endLoading();
}

// The chain of requests has ended, well or not.
void QuonforumLayout1DetailViewController::endLoading() {
    // The order counts: the table is shown or hidden first, then reloaded, and the flag is freed
    // last, so a refresh asked for during the reload is still turned away.
    refreshData();
    uitableView_->reloadTableData();
    setLoading(false);
}

void QuonforumLayout1DetailViewController::reloadDataOfTableView(VornSimpleTableView& /*tableView*/) {
    if (loading()) {
        // A chain is already running; the pull's indicator is stopped and that chain goes on
        // undisturbed.
        uitableView_->stopRefreshData();
        return;
    }
    setLoading(true);
    setCurrentPage(0);
    initData(true);
}

void QuonforumLayout1DetailViewController::reloadMoreDataOfTableView(VornSimpleTableView& /*tableView*/) {
    if (loading()) {
        return;
    }
    // Set before the request goes out, so a second call while it is under way returns above.
    // endLoading() clears it.
    setLoading(true);
    // Loads the topic again too, then appends the next page under the rows already held.
    initData(false);
}

// --- The header ----------------------------------------------------------------------------------

std::string QuonforumLayout1DetailViewController::addHtmlMarkWithBody(const std::string& body) {
    // Wraps the body in a page that breaks long words and shrinks images wider than the page, so
    // nothing sticks out sideways. The two format-detection lines keep phone numbers and mail
    // addresses from turning into links.
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
           "<meta content=\"telephone=no\" name=\"format-detection\" />"
           "<meta content=\"email=no\" name=\"format-detection\" />"
           "<style type=\"text/css\">*{word-wrap: break-word;-webkit-tap-highlight-color: rgba(0,0,0,0);"
           "-webkit-tap-highlight-color: transparent; }img{max-width:100%;}</style></head><body>" +
           body + "</body></html>";
}

void QuonforumLayout1DetailViewController::initViewByData() {
    // Kept for the report button, which does nothing while this is empty.
    contentId_ = platform::stringForKey(data_, "id");
    labelTitle_->setText(platform::stringForKey(data_, "title"));
    labelTitle_->setNumberOfLines(0);
    // The height of 0 passed in sets no limit; the title wraps at 304 points and takes the height
    // it needs. Each part below is then placed from the bottom of the one above, so these lines
    // must keep their order.
    screens::setHeight(*labelTitle_, labelTitle_->sizeThatFits({kTitleFrame.width(), 0}).height);
    screens::setTop(*userView_, screens::bottomOf(*labelTitle_) + kGap);
    screens::setHeight(*topView_, screens::bottomOf(*userView_));
    screens::setTop(*contentView_, screens::bottomOf(*topView_) + kGap);

    // Loading goes on after this call returns, so the layout below still uses the web view's
    // earlier height until didFinishLoad() corrects it.
    mContentWebview_->loadHTMLString(
        addHtmlMarkWithBody(forumTopicBody(platform::stringForKey(data_, "content"))), "");

    timeLabel_->setText(forumDate(platform::stringForKey(data_, "createDate"), "yyyy-MM-dd HH:mm"));
    nameLabel_->setText(forumAuthorName(data_));
    if (hasForumAuthor(data_)) {
        const platform::Dictionary& picture =
            platform::valueForKey(platform::valueForKey(data_, "member"), "headPortrait");
        if (!platform::isBlankValue(picture)) {
            iconImageVIew_->setNetworkImage(platform::stringValue(picture), {.saveToLocal = true});
        }
    } else {
        iconImageVIew_->setImage(platform::Image::named(QuonforumLayout1ListCell::kAnonymousIcon));
    }
    const platform::Dictionary& picture = platform::valueForKey(data_, "pic1");
    // Must be decided before placeHeaderParts() below, which leaves room for the picture only when
    // it is shown.
    contentImageView_->setHidden(platform::isBlankValue(picture));
    if (!platform::isBlankValue(picture)) {
        contentImageView_->setNetworkImage(platform::stringValue(picture), {.saveToLocal = true});
    }
    placeHeaderParts();

    // The button's state comes from the favourites rather than from the last tap, so it is right
    // again after each load.
    isStore_ = screens::isFavourite(data_, VornStoreDao::kForumTopic);
    storeImageView_->setImage(platform::Image::named(isStore_ ? kCollected : kNotCollected));
}

// Stacks body, picture and report bar and passes the sum up to the header cell. With a one-line
// title the content starts at 84; a body 150 high and a picture make it 150 + 8 + 200 = 358 high,
// the report bar starts at 84 + 358 + 8 = 450 and the header is 486 high. Call it after each
// change to the body's height or the picture's visibility.
void QuonforumLayout1DetailViewController::placeHeaderParts() {
    if (contentImageView_->isHidden()) {
        screens::setHeight(*contentView_, screens::bottomOf(*mContentWebview_));
    } else {
        screens::setTop(*contentImageView_, screens::bottomOf(*mContentWebview_) + kGap);
        screens::setHeight(*contentView_, screens::bottomOf(*contentImageView_));
    }
    screens::setTop(*reportView_, screens::bottomOf(*contentView_) + kGap);
    screens::setHeight(*headerView_, screens::bottomOf(*reportView_));
    headerCell_->setFrame({0, 0, kWidth, headerView_->frame().height()});
}

void QuonforumLayout1DetailViewController::didFinishLoad(platform::WebView& webView) {
    screens::showLoadedDescription(webView);
    placeHeaderParts();
    // The table asks for row heights when it reloads; without this the header row would keep the
    // height it had before the body loaded.
    uitableView_->reloadTableData();
}

// The topic shown, or the panel saying it is not there.
void QuonforumLayout1DetailViewController::refreshData() {
    // This runs at the end of each chain, so what it sets up must bear being done again;
    // observeKeyboard() guards itself for that reason.
    const bool shown = data_.is_object() && !data_.empty();
    uitableView_->setHidden(!shown);
    if (shown) {
        showNoDataView(false);
        navigationItem().setRightBarButtonItem(std::make_shared<platform::BarButtonItem>(replyButton_));
        observeKeyboard();
    } else {
        noDataView()->setTextTitle(kMissingTopicText);
        showNoDataView(true);
    }
}

// --- Rows ------------------------------------------------------------------------------------------

platform::Dictionary* QuonforumLayout1DetailViewController::arrayOfTableView(
    VornSimpleTableView& /*tableView*/) {
    // Rebuilt on each call. The empty first entry stands for the header, so three replies give
    // four rows. The caller gets a pointer to the member, whose contents change with the next
    // call.
    rows_ = platform::Dictionary::array();
    rows_.push_back(platform::Dictionary::object());
    for (const platform::Dictionary& reply : dataList_) {
        rows_.push_back(reply);
    }
    return &rows_;
}

// Works on a copy, so the "isExpanded" mark never gets into the records of dataList_. The
// expansion is remembered by position in statusList_.
platform::Dictionary QuonforumLayout1DetailViewController::rowDictionary(std::size_t position) const {
    platform::Dictionary row = platform::valueAtIndex(dataList_, position);
    if (!row.is_object()) {
        // The record is then just the mark. As it is not empty, the cell still lays itself out
        // instead of keeping what it showed before.
        row = platform::Dictionary::object();
    }
    row["isExpanded"] = statusList_.contains(static_cast<int>(position)) ? 1 : 0;
    return row;
}

std::shared_ptr<platform::TableViewCell> QuonforumLayout1DetailViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    if (index <= 0) {
        return headerCell_;
    }
    auto cell = std::dynamic_pointer_cast<QuonforumLayout1DetailCell>(
        tableView.dequeueReusableCellWithIdentifier(QuonforumLayout1DetailCell::kIdentifier));
    if (!cell) {
        cell = std::make_shared<QuonforumLayout1DetailCell>();
    }
    // The tag is the reply's position in dataList_, one less than its row. The cell sends it back
    // when its more-replies row is tapped, and it ends up in statusList_.
    cell->setTag(index - 1);
    cell->setDelegate(this);
    cell->setDataInfo(rowDictionary(static_cast<std::size_t>(index - 1)));
    return cell;
}

double QuonforumLayout1DetailViewController::heightForRowAtIndex(VornSimpleTableView& /*tableView*/,
                                                                 int index) {
    if (index <= 0) {
        return headerView_->frame().height();
    }
    // Measured from the same record that cellForRowAtIndex() fills in, expansion mark included, so
    // row and cell agree in height.
    return sampleCell_->getCellHeight(rowDictionary(static_cast<std::size_t>(index - 1)));
}

void QuonforumLayout1DetailViewController::itemDidSelectedAtIndex(
    int index, const platform::Dictionary& selectedItemInfo) {
    // Taps on replies are ignored while the box is open, so the reply being answered cannot change
    // under the text being written.
    if (replyBoxShown()) {
        return;
    }
    // This mark tells a tap on the more-replies row from the other taps. The index is then the
    // reply's position; reloading makes the table ask for the new height and the full list. It
    // needs no member, as nothing is sent.
    if (selectedItemInfo.contains("ExpandedButtonAction")) {
        statusList_.insert(index);
        uitableView_->reloadTableData();
        return;
    }
    if (!screens::requireMember()) {
        return;
    }
    isSubReply_ = true;
    // The index is not used here: whether the text or a sub-reply was tapped, the answer goes
    // under the reply whose record came along.
    replyInfo_ = selectedItemInfo;
    openReplyBox();
}

// --- The reply box ------------------------------------------------------------------------------------

bool QuonforumLayout1DetailViewController::replyBoxShown() const {
    // Both checks are needed: cancelling hides the box but leaves it in the window, while closing
    // takes it out as well.
    return replyView_->superview() != nullptr && !replyView_->isHidden();
}

void QuonforumLayout1DetailViewController::replyButtonAction() {
    // With the keyboard already up the box is in use, and going on would turn an answer to a reply
    // into one to the topic.
    if (!screens::requireMember() || keyboardWasShown_) {
        return;
    }
    openReplyBox();
    // Marks the text as an answer to the topic itself, so replyParameters() leaves out "parentId"
    // and ignores an older replyInfo_.
    isSubReply_ = false;
}

void QuonforumLayout1DetailViewController::openReplyBox() {
    const auto& window = platform::Application::shared().keyWindow();
    if (!window) {
        return;
    }
    platform::Rect box = replyView_->frame();
    // Puts the box back at its starting place; from there it is animated to the keyboard's edge.
    box.origin = {0, kReplyBoxTop};
    replyView_->setFrame(box);
    if (replyView_->superview() != window.get()) {
        window->addSubview(replyView_);
    }
    // This does not show the box itself. It raises the keyboard, and the notification that the
    // keyboard is up unhides the box and moves it into place.
    replyTextView_->becomeFirstResponder();
}

void QuonforumLayout1DetailViewController::closeReplyBox() {
    replyTextView_->resignFirstResponder();
    replyView_->setHidden(true);
    // The box belongs to the window, so merely leaving this screen would not take it away.
    replyView_->removeFromSuperview();
}

// Leaves the box attached and its text untouched, so a draft is still there when the box is opened
// again.
void QuonforumLayout1DetailViewController::cancelButtonAction() {
    replyTextView_->resignFirstResponder();
    replyView_->setHidden(true);
}

void QuonforumLayout1DetailViewController::viewWillDisappear(bool animated) {
    VornPageViewController::viewWillDisappear(animated);
    closeReplyBox();
}

void QuonforumLayout1DetailViewController::observeKeyboard() {
    // Without this guard each load would add another set of handlers, and each keyboard event
    // would move the box several times.
    if (observesKeyboard_) {
        return;
    }
    observesKeyboard_ = true;
    observations_.observe(platform::kKeyboardDidShowNotification,
                          [this](const platform::Notification& shown) {
                              // Only the first notice after the keyboard was hidden counts; later
                              // changes in its size come through the handler below.
                              if (keyboardWasShown_) {
                                  return;
                              }
                              keyboardWasShown_ = true;
                              replyView_->setHidden(false);
                              moveReplyBox(platform::keyboardEndFrame(shown).y());
                          });
    observations_.observe(platform::kKeyboardWillChangeFrameNotification,
                          [this](const platform::Notification& changed) {
                              moveReplyBox(platform::keyboardEndFrame(changed).y());
                          });
    observations_.observe(platform::kKeyboardDidHideNotification, [this](const platform::Notification&) {
        // Clearing the flag lets the reply button work again and the next keyboard notice show the
        // box.
        keyboardWasShown_ = false;
        replyView_->setHidden(true);
        const auto& window = platform::Application::shared().keyWindow();
        // Parks the hidden box at the window's lower edge, so a change of the keyboard's frame
        // finds it there.
        moveReplyBox(window ? window->bounds().height() : 0);
    });
}

// Takes the place for the box's lower edge, not its top: with a keyboard starting at 264, a box 91
// high is moved to 264 - 91 = 173.
void QuonforumLayout1DetailViewController::moveReplyBox(double bottom) {
    platform::Animation::animate(platform::Duration(kMoveSeconds), [this, bottom] {
        platform::Rect box = replyView_->frame();
        box.origin.y = bottom - box.height();
        replyView_->setFrame(box);
    });
}

void QuonforumLayout1DetailViewController::didChange(platform::TextInput& input) {
    // A text of blanks alone still counts as empty for the hint, while the counter below measures
    // the text as it is.
    hintLabel_->setHidden(!platform::isBlank(input.text()));
    resetCount();
    growReplyBox();
}

void QuonforumLayout1DetailViewController::resetCount() {
    // Uses the same measure as the check in sendButtonAction(), so the number shown is the one the
    // limit is applied to.
    wordCount_ = displayUnits(replyTextView_->text());
    countLabel_->setText(platform::format("%d/%d", wordCount_, kMaxWordCount));
}

// The box grows upward with its text up to a text of 76 points; beyond, the text scrolls.
void QuonforumLayout1DetailViewController::growReplyBox() {
    platform::Rect text = replyTextView_->frame();
    // One line more than the text needs, so there is room for the next line before the box has to
    // grow again.
    const double fitting = replyTextView_->font().sizeOf(replyTextView_->text(), text.width()).height +
                           replyTextView_->font().lineHeight();
    if (text.height() > kMaxTextHeight || std::abs(fitting - text.height()) < 0.5 ||
        fitting > kMaxTextHeight) {
        return;
    }
    // The text can also get lower here, so the box shrinks again when lines are deleted.
    text.size.height = fitting;
    replyTextView_->setFrame(text);
    platform::Rect frame = replyBgView_->frame();
    frame.size = {text.width() + 4, text.height() + 1};
    replyBgView_->setFrame(frame);
    // For two lines of 17 points the text is 51 high and its frame 52, ending at 60. The buttons
    // go to 68 and end at 98, and the box becomes 106 high instead of 91.
    const double buttonsTop = screens::bottomOf(*replyBgView_) + kGap;
    for (const auto& part :
         std::initializer_list<std::shared_ptr<platform::View>>{countLabel_, cancelButton_, sendButton_}) {
        screens::setTop(*part, buttonsTop);
    }
    platform::Rect box = replyView_->frame();
    // Read before the height changes: the lower edge stays on the keyboard and the top edge moves
    // up by the 15 points gained in that example.
    const double bottom = screens::bottomOf(*replyView_);
    box.size.height = screens::bottomOf(*sendButton_) + kGap;
    box.origin.y = bottom - box.height();
    replyView_->setFrame(box);
}

// --- Sending a reply ----------------------------------------------------------------------------------

void QuonforumLayout1DetailViewController::sendButtonAction() {
    const std::string& text = replyTextView_->text();
    if (text.empty()) {
        progressHUD()->showError("回复内容不能为空!");
        return;
    }
    // The topic's id and database name are read from this record, so without it there is nothing
    // to answer.
    if (!data_.is_object() || data_.empty()) {
        progressHUD()->showError("回复失败!");
        return;
    }
    // The counter only shows the length while typing; the limit is enforced here, before anything
    // is sent.
    if (displayUnits(text) > kMaxWordCount) {
        screens::showMessageAlert(platform::format("最多输入%d个字", kMaxWordCount));
        return;
    }
    // An answer to a reply needs that reply's id as "parentId"; without the record it is refused
    // rather than sent to the topic.
    if (isSubReply_ && (!replyInfo_.is_object() || replyInfo_.empty())) {
        progressHUD()->showError("回复失败!");
        return;
    }
    progressHUD()->show("正在提交...");
    sendRequest(
        kAddReplyAction, replyParameters(),
        [this](const platform::Dictionary& reply) { didSendReply(reply); },
        [this](const platform::HttpError& /*error*/) {
            progressHUD()->dismiss();
            progressHUD()->showError("发表失败!");
        });
    // The box goes at once; its text stays until the server has taken it.
    closeReplyBox();
}

platform::Dictionary QuonforumLayout1DetailViewController::replyParameters() const {
    platform::Dictionary params = {{"content", replyTextView_->text()},
                                   {"secctionId", sessionId_},
                                   {"topicId", platform::stringForKey(data_, "id")},
                                   {"projectDB", platform::stringForKey(data_, "projectDB")}};
    // The member's id is added only when there is one; otherwise the key is left out altogether.
    if (const auto member = VornSessionCenter::defaultCenter().getCurrentMemberId()) {
        params["memberId"] = *member;
    }
    const std::string tabId = tabIdOrNone();
    params["customizeTabId"] = tabId.empty() ? kNoTabId : tabId;
    if (isSubReply_) {
        // This key alone makes the difference between an answer to a reply and one to the topic.
        params["parentId"] = platform::stringForKey(replyInfo_, "id");
    }
    return params;
}

void QuonforumLayout1DetailViewController::didSendReply(const platform::Dictionary& reply) {
    progressHUD()->dismiss();
    // A request can succeed and still be turned down. The text is kept then, so the member can
    // open the box and send it again.
    if (platform::integerForKey(reply, "isSuccess") != 1) {
        progressHUD()->showError("发表失败!");
        return;
    }
    // The hint and the counter are set by hand to match the emptied text.
    replyTextView_->setText("");
    hintLabel_->setHidden(false);
    resetCount();
    progressHUD()->showSuccess("发表成功!");
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(kForumReplyPostedForSections);
    center.post(kForumReplyPostedForTopics);
    // refreshComments() puts up its loading message at once, so the delay leaves the success
    // message in view for half a second. Only the replies are loaded again, from the first page.
    platform::RunLoop::main().performAfter(this, "reloadReplies", platform::Duration(0.5),
                                           [this] { refreshComments(true); });
}

// --- Collecting and reporting --------------------------------------------------------------------------

void QuonforumLayout1DetailViewController::collectButtonAction() {
    if (!data_.is_object() || data_.empty()) {
        // With no topic there is nothing to collect, so the tap leads no further than the member
        // check.
        screens::requireMember();
        return;
    }
    // An empty result leaves both the flag and the image as they were; otherwise the two are
    // changed together.
    if (const auto stored =
            screens::toggleFavourite(data_, VornStoreDao::kForumTopic, isStore_, *progressHUD())) {
        isStore_ = *stored;
        storeImageView_->setImage(platform::Image::named(isStore_ ? kCollected : kNotCollected));
    }
}

void QuonforumLayout1DetailViewController::reportButtionAction() {
    // The member check comes first, so it runs even when no topic has been loaded and there is no
    // id to report.
    if (!screens::requireMember() || contentId_.empty()) {
        return;
    }
    replyTextView_->resignFirstResponder();
    screens::openReport(*this, kForumReportScreen, contentId_, title());
}

}  // namespace vorn::community
