/*
 * Shows the comments on one item as a paged list, with a bar below it for writing a comment and
 * adding a picture. The kind passed to the constructor supplies the parameter name, the send
 * action, the cache prefix and small differences in behaviour. Page loads start in initData and
 * end in didLoadPage or didFailPage, which update dataSource_ and then the list. Sending runs from
 * sendButtonAction through sendDiscuss to didSend, which loads the list afresh on success. A
 * picture is uploaded separately beforehand, and the comment carries only its address.
 */
#include "Classes/Modules/Information/CommentListScreen.h"

#include <cmath>

#include "Classes/Modules/Information/InformationScreenNames.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/CommentPreview.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/MemberGate.h"
#include "Classes/Screens/PagedListScreen.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Keyboard.h"

namespace vorn::information {
namespace {

constexpr const char* kCommentsAction = "tabs_getCommentList.action";
constexpr const char* kNoComments = "暂无评论";
constexpr const char* kComposePicture = "takeDiscussionPic.png";
// The compose bar's own layout.
const platform::Rect kFieldFrame{8, 10, 200, 30};
const platform::Rect kImageButtonFrame{214, 7, 36, 36};
const platform::Rect kSendButtonFrame{256, 10, 56, 30};

// Live and stored replies both pass through this parser, so the two load paths read the same page
// shape.
platform::Dictionary pageOf(const platform::Dictionary& reply) {
    return VornJsonParser::parseListDataFromPhotoInfoTabList(reply, "", 0);
}

}  // namespace

CommentListScreen::CommentListScreen(CommentListKind kind) : kind_(kind) {
    setTitle("评论");
}

// The list and the field are shared objects that may outlive the screen, so they must not keep it
// as their delegate. Both are null when loadView never ran.
CommentListScreen::~CommentListScreen() {
    if (discussTableView_) {
        discussTableView_->setDelegate(nullptr);
    }
    if (contentField_) {
        contentField_->setDelegate(nullptr);
    }
}

void CommentListScreen::loadView() {
    VornPageViewController::loadView();
    platform::View& root = *view();
    const double width = root.bounds().width();
    discussTableView_ = std::make_shared<VornSimpleTableView>(root.bounds());
    hideView_ = std::make_shared<platform::View>(root.bounds());
    hideView_->setHidden(true);
    bottomView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, kComposeBarHeight});
    contentField_ = std::make_shared<platform::TextField>(kFieldFrame);
    contentField_->setDelegate(this);
    imageButton_ = std::make_shared<platform::Button>(kImageButtonFrame);
    imageButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control&) { imageButtonAction(); });
    sendImageView_ = std::make_shared<platform::ImageView>(kImageButtonFrame);
    sendButton_ = std::make_shared<platform::Button>(kSendButtonFrame);
    sendButton_->setTitle("发送");
    sendButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { sendButtonAction(); });
    bottomView_->addSubview(contentField_);
    // The picture and its button share one frame. The button is added later and lies on top, so it
    // takes the tap while the picture shows through as its face.
    bottomView_->addSubview(sendImageView_);
    bottomView_->addSubview(imageButton_);
    bottomView_->addSubview(sendButton_);
    // The order of adding sets the layers: hideView_ covers the list while a comment is being
    // typed, and the compose bar stays above both and can still be used.
    root.addSubview(discussTableView_);
    root.addSubview(hideView_);
    root.addSubview(bottomView_);
}

// dataSource_ becomes an empty array before the list can ask for rows, and initView sets the
// delegate and sizes before the first load. The city may arrive later or not at all; until then
// address_ is empty and a comment is sent without it.
void CommentListScreen::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    dataSource_ = platform::Dictionary::array();
    cityLookup_ = screens::ScreenContext::shared().lookUpCity(
        [this](const std::optional<std::string>& city) { address_ = city; });
    observations_.observe(screens::kShowLeftMenu, [this](const platform::Notification&) { closeKeyboard(); });
    initView();
    initData(true);
}

void CommentListScreen::initView() {
    pictureUpload_ = std::make_unique<screens::PictureUpload>(
        *this, uploadTag(),
        screens::PictureUpload::Handlers{
            [](bool shown) { screens::postPickerShown(shown); },
            [this] { progressHUD()->show(screens::languageText("WAITING_STRING")); },
            [this](const platform::Dictionary& reply, const platform::ImagePtr& picture) {
                progressHUD()->dismiss();
                // Keeps the uploaded picture's address for sendDiscuss and shows the picture in
                // the compose bar. Without a true status the earlier choice and its preview stay.
                if (platform::boolForKey(reply, "status")) {
                    selectFilePath_ = platform::stringForKey(reply, "url");
                    selectedImage_ = picture;
                    sendImageView_->setImage(picture);
                }
            },
            [this](const platform::Dictionary& reply) {
                progressHUD()->showError(screens::uploadFailureText(reply));
            }});

    // The list takes what the margins and the compose bar leave, rounded down to a whole number.
    // With a view height of 568.5, margins of 64 and 49 and a bar of, say, 50, that is 405.5, so
    // the list is 405 high.
    const double height = getViewFrameHeight() - getTopMargin() - getBottomMargin() - kComposeBarHeight;
    discussTableView_->setHeight(static_cast<int>(std::floor(height)));
    discussTableView_->setDelegate(this);
    screens::stylePagedList(*discussTableView_);
    discussTableView_->setPlaceHolder(kNoComments);
    discussTableView_->showPlaceHolder(false);
    hideView_->setFrame(discussTableView_->frame());
    platform::Rect bar = bottomView_->frame();
    // The list starts at the top of the root view, so its height is also the y at which the bar
    // begins. viewWillAppear relies on this when it puts the bar back after the keyboard hides.
    bar.origin.y = discussTableView_->frame().height();
    bottomView_->setFrame(bar);
    contentField_->setCornerRadius(5);
    contentField_->setBorderColor(screens::lightGrey());
    contentField_->setBorderWidth(1);
    if (kind_.hasDoneToolbar) {
        contentField_->setInputAccessoryView(screens::makeDoneToolbar([this] { doneButtonAction(); }));
    }
    sendImageView_->setImage(platform::Image::named(kComposePicture));
}

std::string CommentListScreen::uploadTag() const {
    return platform::stringForKey(controllerInfo(), "TabId");
}

// Asks for the page after the current one: a fresh load sets the number to 0 and so requests page
// 1, while a further load after page 2 requests page 3. The number moves on only when a reply is
// read, so a failed further load can be repeated for the same page.
void CommentListScreen::initData(bool fresh) {
    if (fresh) {
        setCurrentPage(0);
    }
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    const screens::LatestRequest::Ticket ticket = pageRequests_.start();
    sendRequest(
        kCommentsAction,
        {{kind_.idParameter, contentId_}, {"current", platform::format("%d", currentPage() + 1)}},
        [this, fresh, ticket](const platform::Dictionary& reply) {
            // The ticket ties an answer to the request that started it. When finish refuses it,
            // the answer is dropped whole and changes neither the rows nor the progress display.
            if (pageRequests_.finish(ticket)) {
                didLoadPage(fresh, reply);
            }
        },
        [this, fresh, ticket](const platform::HttpError& /*error*/) {
            if (pageRequests_.finish(ticket)) {
                didFailPage(fresh);
            }
        });
}

// The page's numbers are taken in first, because the list is then given currentPage() and
// totalPage().
void CommentListScreen::takePageNumbers(const platform::Dictionary& page) {
    filterPageInfomation(page);
    discussTableView_->setPageInfo(currentPage(), totalPage());
}

void CommentListScreen::didLoadPage(bool fresh, const platform::Dictionary& reply) {
    const platform::Dictionary page = pageOf(reply);
    takePageNumbers(page);
    // Both kinds load with the same action, so the prefix is what keeps the stored replies of a
    // product and an information item with the same id apart.
    const std::string key = kind_.cachePrefix + contentId_;
    // The old rows and the stored reply go even when the new page is empty, so comments that no
    // longer exist do not come back on a later failed load.
    if (fresh) {
        dataSource_ = platform::Dictionary::array();
        screens::forgetReply(kCommentsAction, key);
    }
    const platform::Dictionary& records = platform::arrayForKey(page, "DataList");
    if (!records.empty()) {
        if (fresh) {
            appendDataSource(records);
            // Only a fresh page is stored, as the whole reply, so that didFailPage can parse it
            // like a live one. Further pages are added to the rows but not kept.
            screens::storeReply(kCommentsAction, key, reply);
        } else {
            filterCachedData(records);
        }
    }
    discussTableView_->reloadTableData();
    setLoading(false);
    progressHUD()->dismiss();
    refreshData();
}

// The stored reply is used only when a fresh load fails with no rows to show. If a refresh fails
// while 20 comments are listed, they stay and an alert appears; a failed further page ends the
// same way.
void CommentListScreen::didFailPage(bool fresh) {
    setLoading(false);
    discussTableView_->stopRefreshData();
    progressHUD()->dismiss();
    const platform::Dictionary stored =
        fresh && dataSource_.empty() ? screens::storedReply(kCommentsAction, kind_.cachePrefix + contentId_)
                                     : platform::Dictionary();
    if (stored.is_null()) {
        screens::showLoadErrorAlert();
    } else {
        const platform::Dictionary page = pageOf(stored);
        takePageNumbers(page);
        dataSource_ = platform::arrayForKey(page, "DataList");
        discussTableView_->reloadTableData();
    }
    refreshData();
}

void CommentListScreen::refreshData() {
    discussTableView_->showPlaceHolder(dataSource_.empty());
}

// A refresh pulled while a further page is loading is turned away, and the list's refresh display
// has to be stopped here because no reply will do it.
void CommentListScreen::reloadDataOfTableView(VornSimpleTableView& /*tableView*/) {
    if (loading()) {
        discussTableView_->stopRefreshData();
        return;
    }
    setCurrentPage(0);
    initData(true);
}

void CommentListScreen::reloadMoreDataOfTableView(VornSimpleTableView& /*tableView*/) {
    // Two tests are needed: the loading flag is set below for further pages only, while running()
    // also covers a fresh load, which initData starts without setting the flag. Both ends of a
    // load clear the flag.
    if (loading() || pageRequests_.running()) {
        return;
    }
    setLoading(true);
    initData(false);
}

// The row's index goes to the cell along with this screen as its delegate. heightForRowAtIndex
// reads the same record, so a row's height and content come from the same data.
std::shared_ptr<platform::TableViewCell> CommentListScreen::cellForRowAtIndex(VornSimpleTableView& tableView,
                                                                              int index) {
    return QuonDiscussListCell::rowCell(
        tableView.dequeueReusableCellWithIdentifier(QuonDiscussListCell::kIdentifier),
        platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index)), this, index);
}

double CommentListScreen::heightForRowAtIndex(VornSimpleTableView& /*tableView*/, int index) {
    return QuonDiscussListCell::rowHeight(
        platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index)));
}

void CommentListScreen::imageButtonClick(QuonDiscussListCell& /*cell*/, int tag) {
    closeKeyboard();
    openCommentPicture(*this, dataSource_, tag);
}

// A report names the commented item, whichever comment's button was tapped.
void CommentListScreen::quonDiscussListCell(QuonDiscussListCell& /*cell*/) {
    openReport(*this, contentId_);
}

// Only blank text is stopped here; whether the user is logged in is checked in sendDiscuss.
void CommentListScreen::sendButtonAction() {
    if (platform::isBlank(contentField_->text())) {
        std::make_shared<platform::AlertView>("", "评论不能为空", nullptr, "确定")->show();
        return;
    }
    sendDiscuss();
}

// Every value goes as one escaped query value; the comment goes exactly as typed.
void CommentListScreen::sendDiscuss() {
    closeKeyboard();
    // The form is not cleared on this way out, so the typed comment and the chosen picture are
    // still there after the user returns.
    if (!VornSessionCenter::defaultCenter().isLogin()) {
        screens::requireMember();
        return;
    }
    // The item's id and the text are in every request. The address, token, picture and member id
    // are added only when they exist, so a missing one is left out rather than sent empty.
    platform::Dictionary params = {{kind_.idParameter, contentId_}, {"comment", contentField_->text()}};
    if (address_) {
        params["address"] = *address_;
    }
    if (const std::optional<std::string> token = screens::ScreenContext::shared().requestToken()) {
        params["token"] = *token;
    }
    if (selectFilePath_ && !platform::isBlank(*selectFilePath_)) {
        params["pic"] = *selectFilePath_;
    }
    if (const auto member = VornSessionCenter::defaultCenter().getCurrentMemberId()) {
        params["memberId"] = *member;
    }
    progressHUD()->show("正在提交数据");
    sendRequest(
        kind_.sendAction, std::move(params), [this](const platform::Dictionary& reply) { didSend(reply); },
        [this](const platform::HttpError& error) {
            progressHUD()->dismiss();
            screens::showMessageAlert(screens::requestFailureText(
                error, screens::languageText("LOADING_ERROR_STRING")));  // the comment stays typed
        });
}

// The form is cleared only on status 1, so a refused comment stays in the field and can be sent
// again.
void CommentListScreen::didSend(const platform::Dictionary& reply) {
    if (platform::integerForKey(reply, "status") == 1) {
        setCurrentPage(0);
        initData(true);
        resetForm();
        // Shown after initData, whose loading text would otherwise replace the success message.
        // The reloaded page's answer then dismisses it.
        progressHUD()->show("评论成功");
        platform::NotificationCenter::defaultCenter().post(screens::kSendDiscussionSuccess);
        return;
    }
    const platform::Dictionary& message = platform::valueForKey(reply, kind_.refusalKey);
    // The type is tested first because get_ref requires a string. A missing, blank or non-text
    // message falls back to the general failure text.
    const bool hasMessage = message.is_string() && !platform::isBlank(message.get_ref<const std::string&>());
    progressHUD()->showError(hasMessage ? message.get<std::string>() : "评论失败");
}

// The stored address must go together with the preview; otherwise the next comment would carry the
// previous picture.
void CommentListScreen::resetForm() {
    contentField_->setText("");
    sendImageView_->setImage(platform::Image::named(kComposePicture));
    selectFilePath_.reset();
    selectedImage_.reset();
}

void CommentListScreen::imageButtonAction() {
    if (kind_.photoClosesKeyboard) {
        closeKeyboard();
    }
    pictureUpload_->chooseSource();
}

void CommentListScreen::doneButtonAction() {
    closeKeyboard();
}

void CommentListScreen::moveComposeBar(double top, const platform::Notification& keyboard) {
    // Takes the duration from the keyboard's own notification so that the bar and the keyboard
    // move together. Only the bar's y changes.
    platform::Animation::animate(platform::keyboardAnimationDuration(keyboard), [this, top] {
        platform::Rect bar = bottomView_->frame();
        bar.origin.y = top;
        bottomView_->setFrame(bar);
    });
}

// Hides the cover itself as well as ending the editing, so the list is uncovered even when the
// field was not being edited and no didEndEditing follows.
void CommentListScreen::closeKeyboard() {
    contentField_->resignFirstResponder();
    hideView_->setHidden(true);
}

void CommentListScreen::didBeginEditing(platform::TextInput& /*input*/) {
    hideView_->setHidden(false);
}

void CommentListScreen::didEndEditing(platform::TextInput& /*input*/) {
    hideView_->setHidden(true);
}

bool CommentListScreen::shouldReturn(platform::TextInput& /*input*/) {
    closeKeyboard();
    return true;
}

// The bar's top goes to the list's height less the keyboard's, plus the bar's own height, which the
// keyboard's top margin below the list leaves room for; it goes back to the list's height.
void CommentListScreen::viewWillAppear(bool animated) {
    VornPageViewController::viewWillAppear(animated);
    // Drops earlier observers first, so that a second appearance in a row does not leave each
    // notification handled twice.
    keyboardObservations_.stopObservingAll();
    const auto keyboardShows = [this](const platform::Notification& notification) {
        // With a list 400 high, a keyboard of 216 and a bar of, say, 50, the bar's top goes to
        // 234. The place is worked out from the list and not from the bar's current position, so
        // handling both the show and the frame change for one keyboard gives the same result.
        const double listHeight = discussTableView_->frame().height();
        moveComposeBar(listHeight - platform::keyboardEndFrame(notification).height() + kComposeBarHeight,
                       notification);
    };
    keyboardObservations_.observe(platform::kKeyboardWillShowNotification, keyboardShows);
    keyboardObservations_.observe(platform::kKeyboardWillChangeFrameNotification, keyboardShows);
    keyboardObservations_.observe(platform::kKeyboardWillHideNotification,
                                  [this](const platform::Notification& notification) {
                                      moveComposeBar(discussTableView_->frame().height(), notification);
                                  });
}

void CommentListScreen::viewWillDisappear(bool animated) {
    VornPageViewController::viewWillDisappear(animated);
    // Closed while still heard, so that the bar is back in its place when the screen shows again.
    closeKeyboard();
    keyboardObservations_.stopObservingAll();
}

// Both flags are on: the keyboard gets a Done toolbar, and the picture button closes the keyboard
// before offering a source. A refusal's text is read from "result".
QuonPhoto_H_Info_Tab_Level2Layout1DiscussListViewController::
    QuonPhoto_H_Info_Tab_Level2Layout1DiscussListViewController()
    : CommentListScreen({"photoInfoTabId", "tabs_addCommentCheckShield.action", "result", "", true, true}) {}

// Both flags are off, so there is no Done toolbar and the picture button leaves the keyboard open.
// A refusal's text is read from "reason".
QuonProductListLayout1DetailDiscussListViewController::QuonProductListLayout1DetailDiscussListViewController()
    : CommentListScreen({"productId", "tabs_addAppProductComment.action", "reason",
                         screens::kProductCommentsKeyPrefix, false, false}) {}

}  // namespace vorn::information
