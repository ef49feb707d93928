/*
 * Runs the chat screen around dataSource_, a window of stored messages with the oldest in front
 * and the newest at the back. Paging slides that window through the store, and a newly arrived
 * message replaces it with the latest ones while isInRecentPage_ is set. A text or picture is
 * stored first, then handed to the communicator or the upload queue, and the window is read again
 * from the store. Container resizing, keyboard and editing events meet in layOutBars, which puts
 * the input bar at barY and the list above it. Loading needs its order: tab id and appId_, then
 * the welcome words, then the first page.
 */
#include "Classes/Modules/Chat/Online_ChatLayout1ViewController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Classes/Modules/Chat/ChatAccount.h"
#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Modules/Chat/UploadQueue.h"
#include "Classes/Modules/Chat/XMPPCommunicator.h"
#include "Classes/Modules/Chat/XMPPMessageService.h"
#include "Classes/Screens/PictureOrTitle.h"
#include "Classes/Screens/PictureUpload.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Config/BundleImages.h"
#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Widgets/EncodableImage.h"
#include "Classes/Widgets/UIImageExtensions.h"
#include "Classes/Widgets/VornImageBrowser.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/OwnedCallback.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/BarItems.h"
#include "Platform/UI/ContainerView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PictureDecoding.h"
#include "Platform/UI/ProgressHud.h"
#include "Platform/UI/Screen.h"

namespace vorn::chat {
namespace {

using platform::Dictionary;
using platform::Duration;
using platform::Rect;

constexpr const char* kAgent = XMPPCommunicator::kAgentUserName;
constexpr const char* kWelcomeType = "welcome";
constexpr const char* kWelcomeWordsKey = "welcomewords";
constexpr const char* kCellIdentifier = "Cell";
constexpr const char* kPictureNamePattern = "yyyyMMddHHmmss";
// These values are written to the store as "messagetype" and compared again when rows are edited
// or deleted, so rows already stored depend on them staying as they are.
constexpr int kTextMessage = 0;
constexpr int kPictureMessage = 1;
constexpr int kWelcomeMessage = 2;
// The indexes follow the order in which appendButtonAction lists its choices: take a picture
// first, choose a photo second. Reordering the sheet means changing these too. A different index,
// such as the one for cancel, falls through clickedButtonAtIndex without effect.
constexpr int kCameraButton = 0;
constexpr int kAlbumButton = 1;
constexpr double kRowGap = 20;
constexpr double kKeyboardSeconds = 0.25;

// Deferred work of the screen, by name on the main run loop.
constexpr const char* kScrollToEnd = "scrollToEnd";
// Both the older-page load and the refill after a delete end in this one task, through
// reloadListAfter.
constexpr const char* kReloadList = "reloadList";
constexpr const char* kRefillAfterDelete = "reloadTableDataAfterDelay";
constexpr Duration kFirstScrollDelay{0.0};
constexpr Duration kLaterScrollDelay{0.3};
constexpr Duration kOlderPageReloadDelay{0.5};
constexpr Duration kDeleteRefillDelay{0.35};
// The expand button shows what a tap does: fold the list back (expanded) or spread it (folded).
constexpr const char* kConnectingFallback = "连接中...";  // for a language table without the key
constexpr screens::ButtonTitle kFoldTitle{"", "收起"};
constexpr screens::ButtonTitle kSpreadTitle{"", "展开"};
// A message the conversation could not keep is not sent.
constexpr const char* kMessageNotKeptText = "消息保存失败，未发送";
constexpr const char* kPictureNotKeptText = "图片保存失败，未发送";

XMPPMessageService& store() {
    return XMPPMessageService::sharedService();
}

std::string localText(const char* key) {
    return platform::stringValue(VornLocalManager::sharedManager().getDataByKey(key));
}

// Sender and token of the messages sent from here, and the user name each cell gets before it is
// laid out. Both send paths check it for empty and store no message without it.
std::string deviceAccount() {
    return localText(kDeviceTokenUUIDKey);
}

// Empty while no project information is held. initView reads it once into appId_, so a project
// that changes later does not alter the records this screen writes.
std::string projectId() {
    const auto& project = screens::ScreenContext::shared().projectInfo();
    return project ? textOrEmpty(project->projectID) : std::string();
}

// Put together anew for each picture, so an upload goes to the server address held at that moment:
// the base address, then /Vornia/, then the upload action.
std::string uploadAddress() {
    const auto& data = screens::ScreenContext::shared().dataInfo();
    return platform::format("%@/Vornia/%@", data ? textOrEmpty(data->tomcatUrl) : std::string(),
                            screens::kUploadAction);
}

std::string nowText(std::string_view pattern = platform::kDateTimeFormat) {
    return platform::currentDateText(pattern);
}

// Only files this application wrote, inside its documents folder, are removed with their messages.
bool isInsideDocuments(const std::string& path) {
    // The paths are compared component by component after links and ".." are resolved, not as
    // plain text. With documents at /app/Documents, /app/Documents/a.png passes because a.png is
    // left over. /app/Documents2/a.png fails at the differing component, and
    // /app/Documents/../x.png fails because it resolves to /app/x.png. The folder itself also
    // fails, since no component is left, so it cannot be removed as if it were a picture.
    if (path.empty()) {
        return false;
    }
    // With an error code the path calls report a failure here instead of throwing; the answer is
    // then false and the file stays.
    std::error_code error;
    const auto documents = std::filesystem::weakly_canonical(
        platform::FileManager::defaultManager().documentsDirectory(), error);
    const auto file = std::filesystem::weakly_canonical(path, error);
    if (error) {
        return false;
    }
    const auto [documentsEnd, fileAt] =
        std::mismatch(documents.begin(), documents.end(), file.begin(), file.end());
    return documentsEnd == documents.end() && fileAt != file.end();
}

}  // namespace

Online_ChatLayout1ViewController::Online_ChatLayout1ViewController() = default;

// The deferred tasks capture a bare pointer to this screen, so they are cancelled before its
// members go. The picker, the sheet and the table are shared objects that may live on elsewhere,
// so each one lets go of its delegate pointer. The welcome row belongs to one visit: it is taken
// out of the store here and written again when the next screen loads.
Online_ChatLayout1ViewController::~Online_ChatLayout1ViewController() {
    platform::RunLoop::main().cancelPerforms(this);
    if (picker_) {
        picker_->setDelegate(nullptr);
    }
    if (sheet_) {
        sheet_->setDelegate(nullptr);
    }
    if (dataTableView_) {
        dataTableView_->setDelegate(nullptr);
    }
    deleteAllWelcomeWords();
}

// The container replaces the view before any child is added, so the list and the bar become its
// children and follow its size. The frames given here are provisional: the list has the full
// height and the bar stands at the top until layOutBars places both.
void Online_ChatLayout1ViewController::loadView() {
    VornPageViewController::loadView();
    // The screen's view lays the list and the bar out again whenever the container it is shown in sizes
    // it: the space it really has is known only then (a tab bar below it, a navigation bar above it).
    setView(platform::ContainerView::takingOver(*view(), [this] { layOutBars(); }));
    const double width = view()->bounds().width();
    dataTableView_ =
        std::make_shared<MessageVornSimpleTableView>(Rect{0, 0, width, view()->bounds().height()});
    view()->addSubview(dataTableView_);

    editView_ = std::make_shared<platform::View>(Rect{0, 0, width, kBarHeight});
    editView_->setBackgroundColor(platform::Color::white(0.9));
    // The fixed positions fill a bar 320 wide with gaps of 6: the button ends at 40 and the field
    // starts at 46, the field ends at 252 and the send button starts at 258, ending at 314. On a
    // wider view the bar's background widens but these three keep their places.
    appendButton_ = std::make_shared<platform::Button>(Rect{6, 7, 34, 30});
    appendButton_->setTitle("+");
    appendButton_->setTitleColor(platform::Color::white(1.0 / 3));
    appendButton_->setBackgroundColor(platform::Color::white());
    appendButton_->setTag(301);
    messageTextField_ = std::make_shared<platform::TextField>(Rect{46, 7, 206, 30});
    messageTextField_->setBackgroundColor(platform::Color::white());
    messageTextField_->setTag(302);
    sendButton_ = std::make_shared<platform::Button>(Rect{258, 7, 56, 30});
    sendButton_->setTag(303);
    editView_->addSubview(appendButton_);
    editView_->addSubview(messageTextField_);
    editView_->addSubview(sendButton_);
    view()->addSubview(editView_);
}

// The order matters. The store is told the tab first, and initView fills appId_, which the welcome
// record carries. The welcome words are stored before initRecentData reads the page, so that the
// first read can already find them.
void Online_ChatLayout1ViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    customizedTabId_ = platform::stringForKey(controllerInfo(), "TabId");
    store().setCurrentTabID(customizedTabId_);
    shouldShowInFullScreen_ = true;
    initView();
    placeWelcomeWords();
    initRecentData();
}

void Online_ChatLayout1ViewController::initView() {
    setNavigationBarTitle(platform::stringForKey(controllerInfo(), "Title"));
    appId_ = projectId();
    // Only the home layouts with the expand button hide the tab bar: elsewhere nothing would bring it back,
    // and the tabs would be out of reach from the chat.
    const auto& data = screens::ScreenContext::shared().dataInfo();
    // Without loaded data the layout counts as 0, which leaves the tab bar alone and gives the
    // screen no expand button.
    const std::int64_t layout = data ? data->getHomePageLayoutIndex() : 0;
    hidesTabBar_ = layout == 14 || layout == 15;
    // Expanded means that the tab bar is hidden. The screen starts that way where it may hide the
    // bar at all, which matches the fold title given to the button below.
    isExpand_ = hidesTabBar_;
    isEditing_ = false;

    layOutBars();
    dataTableView_->setDelegate(this);
    dataTableView_->setEnableEdit(true);
    dataTableView_->enableReloadMore(true);
    dataTableView_->setPlaceHolderTextColor(platform::Color::white(1.0 / 3));
    dataTableView_->setHeaderTextColor(platform::Color::white());
    dataTableView_->setBackgroundColor(platform::Color::white(2.0 / 3));
    dataTableView_->dataTableView().setBackgroundColor(platform::Color::white(2.0 / 3));

    appendButton_->setCornerRadius(2);
    appendButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { appendButtonAction(); });
    if (const auto picture = bundleImagePath("btn-chat-01.png", "css")) {
        sendButton_->setBackgroundImage(platform::decodePictureFile(*picture));
    }
    sendButton_->setTitle(screens::languageText("SEND_STRING"));
    sendButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { sendButtonAction(); });
    observeNotifications();

    if (hidesTabBar_) {
        expandButton_ = std::make_shared<platform::Button>(Rect{-15, 12, 25, 25});
        screens::showPictureOrTitle(*expandButton_, platform::Image::named("unexpand.png"), kFoldTitle);
        expandButton_->setShowsTouchWhenHighlighted(true);
        expandButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                                 [this](platform::Control&) { expandButtonAction(); });
        navigationItem().setRightBarButtonItem(std::make_shared<platform::BarButtonItem>(expandButton_));
        showCustomTabBar(false);
    } else {
        navigationItem().setRightBarButtonItem(nullptr);
    }
    setBottomBarPosition(0);
    messageTextField_->setCornerRadius(5);
    messageTextField_->setBorderColor(platform::Color::white(2.0 / 3));
    messageTextField_->setBorderWidth(1);
    messageTextField_->setDelegate(this);
}

// Where the bottom bar stands: at the foot of the screen's view, or on the keyboard where that stands
// higher (its height counts from the screen's bottom edge).
double Online_ChatLayout1ViewController::barY() {
    double bottom = view()->bounds().height();
    if (keyboardHeight_ > 0) {
        const double viewTop = view()->convertPoint({0, 0}, nullptr).y;
        bottom = std::min(bottom, platform::Screen::main().bounds().height() - keyboardHeight_ - viewTop);
    }
    return std::max(0.0, std::trunc(bottom - kBarHeight));
}

// The list fills the space above the bar.
void Online_ChatLayout1ViewController::layOutBars() {
    // The container can call this while loadView is still building, before the list and the bar
    // exist.
    if (!editView_ || !dataTableView_) {
        return;
    }
    const double top = barY();
    const Rect bar = editView_->frame();
    editView_->setFrame({bar.x(), top, bar.width(), bar.height()});
    const Rect list = dataTableView_->frame();
    dataTableView_->setFrame({list.x(), list.y(), list.width(), top});
    dataTableView_->setHeight(static_cast<int>(top));
}

// Called from initView, once the list and the bar exist, because the handlers use both. The two
// connection notifications meet in connectionAttemptEnded, which ignores them unless the user
// asked to connect.
void Online_ChatLayout1ViewController::observeNotifications() {
    observations_.observe(kRefreshTableData, [this](const platform::Notification&) { refreshTableData(); });
    observations_.observe(kChatDidLogin,
                          [this](const platform::Notification&) { connectionAttemptEnded(true); });
    observations_.observe(kChatConnectionFailed,
                          [this](const platform::Notification&) { connectionAttemptEnded(false); });
    // Serves both the keyboard's appearing and its changes of size while shown. The bars are laid
    // out before the scroll, so the offset is worked out for the shortened list and the newest
    // message stays above the bar.
    const auto keyboardShows = [this](const platform::Notification& notification) {
        keyboardHeight_ = platform::keyboardEndFrame(notification).height();
        platform::Animation::animate(Duration(kKeyboardSeconds), [&] { layOutBars(); });
        platform::TableView& table = dataTableView_->dataTableView();
        if (table.contentSize().height > table.frame().height()) {
            table.setContentOffset({0, table.contentSize().height - table.frame().height()}, true);
        }
    };
    observations_.observe(platform::kKeyboardWillShowNotification, keyboardShows);
    observations_.observe(platform::kKeyboardWillChangeFrameNotification, keyboardShows);
    observations_.observe(platform::kKeyboardWillHideNotification, [this](const platform::Notification&) {
        keyboardHeight_ = 0;
        platform::Animation::animate(Duration(kKeyboardSeconds), [&] { layOutBars(); });
        platform::TableView& table = dataTableView_->dataTableView();
        if (table.contentSize().height > table.frame().height()) {
            // With the keyboard height back at 0, barY() is the height layOutBars has just given
            // the list, so this offset again ends at the last row.
            table.setContentOffset({0, table.contentSize().height - barY()}, true);
        }
    });
}

// Also runs when the picker or the picture browser closes. Clearing isPush_ here ends that
// excursion, so the next disappearance counts as leaving the chat and brings the tab bar back.
void Online_ChatLayout1ViewController::viewWillAppear(bool animated) {
    VornPageViewController::viewWillAppear(animated);
    readAgainWhatFailed();
    isPush_ = false;
    messageTextField_->resignFirstResponder();
    if (hidesTabBar_ && isExpand_) {
        showCustomTabBar(false);
    }
    platform::Animation::animate(Duration(0.1), [&] { layOutBars(); });
    platform::TableView& table = dataTableView_->dataTableView();
    if (table.contentSize().height > table.frame().height()) {
        table.setContentOffset({0, table.contentSize().height - table.frame().height()}, true);
    }
}

void Online_ChatLayout1ViewController::viewWillDisappear(bool animated) {
    VornPageViewController::viewWillDisappear(animated);
    // isPush_ is set just before the picker or the browser is shown, so the tab bar stays hidden
    // behind them. Any other way out of the screen restores it for the next one.
    if (!isPush_ && hidesTabBar_) {
        showCustomTabBar(true);
    }
}

// --- The message window ---------------------------------------------------------------------------------

// Messages that cannot be read are said to be so: by the empty list, or, over the messages held for the
// run, in an alert as the failure begins; an empty page never passes for a conversation without history.
void Online_ChatLayout1ViewController::initRecentData() {
    // This is a jump to the newest messages, also from an older page: sending a message ends in
    // this method, so the user sees what was just sent.
    isInRecentPage_ = true;
    clearDataSource();
    XMPPMessageService::RecentMessages recent = store().readRecentMessages(kRecentWindow);
    // Kept before the flag is overwritten, so the alert comes only when reading turns from working
    // to failing. This method runs again on refreshes and sends, and a store that stays unreadable
    // would otherwise raise an alert each time. One successful read in between arms the alert
    // again.
    const bool unreadBefore = historyUnread_;
    historyUnread_ = !recent.read;
    for (Dictionary& record : recent.records) {
        dataSource_.push_back(std::move(record));
    }
    dataTableView_->reloadTableData();
    dataTableView_->setPlaceHolder(kHistoryUnreadableText);
    dataTableView_->showPlaceHolder(historyUnread_ && dataSource_.empty());
    if (historyUnread_) {
        platform::logLine("chat: the conversation's messages could not be read for its page");
        if (!unreadBefore && !dataSource_.empty()) {
            screens::showMessageAlert(kHistoryUnreadableText);
        }
    }
    // scrollToEnd measures the list when it runs, not now, so the wait gives the reloaded rows
    // time to count in its height.
    platform::RunLoop::main().performAfter(
        this, kScrollToEnd, viewDidLoad_ ? kLaterScrollDelay : kFirstScrollDelay, [this] { scrollToEnd(); });
}

void Online_ChatLayout1ViewController::initLastPageData() {
    if (dataSource_.empty()) {
        dataTableView_->reloadTableData();
        return;
    }
    // The core id of the oldest row held is the mark to page back from.
    const std::int64_t first = platform::integerForKey(dataSource_.front(), "coreid");
    const Rows older = store().loadLastPageMessages(first, kPageSize);  // newest first
    if (older.empty()) {
        platform::logLine("无记录了");
    } else {
        isInRecentPage_ = false;
        // As many rows leave at the new end as come in at the old end, so the window keeps its
        // length. With 7, 8, 9, 10 held and 6, 5, 4 loaded, the rows 8, 9, 10 go, and inserting
        // each older row in front gives 4, 5, 6, 7. The minimum covers a window shorter than the
        // page: 2 rows held and 3 loaded drop 2 and leave 3.
        const std::size_t dropped = std::min(older.size(), dataSource_.size());
        dataSource_.erase(dataSource_.end() - static_cast<std::ptrdiff_t>(dropped), dataSource_.end());
        for (const Dictionary& record : older) {
            dataSource_.insert(dataSource_.begin(), record);
        }
    }
    reloadListAfter(kOlderPageReloadDelay.count());
}

// The mirror of initLastPageData: rows leave at the old end and newer ones are appended. With 4,
// 5, 6, 7 held and 8, 9, 10 loaded, the window becomes 7, 8, 9, 10. The rows arrive oldest first,
// so appending them keeps the order.
void Online_ChatLayout1ViewController::initNextPageData() {
    if (dataSource_.empty()) {
        dataTableView_->reloadTableData();
        return;
    }
    const std::int64_t last = platform::integerForKey(dataSource_.back(), "coreid");
    const Rows newer = store().loadNextPageMessages(last, kPageSize);  // oldest first
    if (newer.empty()) {
        platform::logLine("已经都是最新记录了");
        isInRecentPage_ = true;
    } else {
        const std::size_t dropped = std::min(newer.size(), dataSource_.size());
        dataSource_.erase(dataSource_.begin(), dataSource_.begin() + static_cast<std::ptrdiff_t>(dropped));
        for (const Dictionary& record : newer) {
            dataSource_.push_back(record);
        }
        // Asks at once whether anything newer remains. Without this, a user who has paged exactly
        // to the last message would not get new arrivals until one more, empty, page was
        // requested.
        if (store().loadNextPageCount(platform::integerForKey(dataSource_.back(), "coreid")) == 0) {
            isInRecentPage_ = true;
        }
    }
    dataTableView_->reloadTableData();
}

// On an older page a new message changes nothing here, so the rows being read are not pulled away.
// The message is found later by paging forward or by the next initRecentData.
void Online_ChatLayout1ViewController::initChatData() {
    if (isInRecentPage_) {
        initRecentData();
    }
}

void Online_ChatLayout1ViewController::didReceiveXMPPMessage(const platform::Notification& /*notification*/) {
    initChatData();
}

// Unlike initChatData this also redraws an older page, but from the records already held: those
// rows are not read from the store again.
void Online_ChatLayout1ViewController::refreshTableData() {
    if (isInRecentPage_) {
        initRecentData();
    } else {
        dataTableView_->reloadTableData();
    }
}

void Online_ChatLayout1ViewController::reloadListAfter(double seconds) {
    platform::RunLoop::main().performAfter(this, kReloadList, Duration(seconds),
                                           [this] { dataTableView_->reloadTableData(); });
}

// What could not be read or stored as the chat opened is tried again whenever it comes back into view:
// an empty page would otherwise pass for a conversation without history or welcome words.
void Online_ChatLayout1ViewController::readAgainWhatFailed() {
    // viewDidLoad has already made the first attempt, so on an ordinary appearance both flags are
    // clear and the window stays where the user left it.
    if (!historyUnread_ && !welcomeUnstored_) {
        return;
    }
    if (welcomeUnstored_) {
        placeWelcomeWords();
    }
    // Comes after the welcome words, so a row stored only now is part of the page read here. An
    // older page that was read well stays on show.
    if (historyUnread_ || isInRecentPage_) {
        initRecentData();
    }
}

// --- The welcome words ------------------------------------------------------------------------------------

// Welcome words that could not be taken away stay the only ones: never a second copy.
void Online_ChatLayout1ViewController::placeWelcomeWords() {
    // The old rows go first, and new words are added only if that worked. The flag afterwards asks
    // for a retry just when words are configured and none has been stored: with no words there is
    // nothing to retry.
    if (deleteAllWelcomeWords()) {
        addWelcomeWords();
    }
    welcomeUnstored_ = wCoreId_ == 0 && !localText(kWelcomeWordsKey).empty();
}

void Online_ChatLayout1ViewController::addWelcomeWords() {
    welcomeWords_ = localText(kWelcomeWordsKey);
    // A nonzero wCoreId_ means that this screen has stored its words already, so a repeated call
    // adds no second row.
    if (welcomeWords_.empty() || wCoreId_ != 0) {
        return;
    }
    const Dictionary record{{"to", " "},
                            {"from", " "},
                            {"type", kWelcomeType},
                            {"body", welcomeWords_},
                            {"title", welcomeWords_},
                            {"uri", ""},
                            {"senddate", nowText()},
                            {"attachment", ""},
                            {"attachmenttype", "0"},
                            {"customizetabid", customizedTabId_},
                            {"token", ""},
                            {"send", true},
                            {"messagetype", kWelcomeMessage},
                            {"appID", appId_}};
    // The id is taken over only from a row really stored. On a failure wCoreId_ stays 0, which is
    // what placeWelcomeWords reads as a reason to try again.
    if (const auto stored = store().saveMessage(record)) {
        wCoreId_ = platform::integerForKey(*stored, "coreid");
    }
}

bool Online_ChatLayout1ViewController::deleteAllWelcomeWords() {
    if (customizedTabId_.empty()) {
        return true;  // never loaded: no page of its own to clean
    }
    // One statement over the page's welcome rows, so no read that fails can pass for "none there".
    return store().deleteWelcomeWords(customizedTabId_);
}

// --- Sending
// --------------------------------------------------------------------------------------------------

bool Online_ChatLayout1ViewController::isChatReady() const {
    // An open connection alone is not enough: the account must be logged in on it as well before a
    // text or a picture may be sent.
    const XMPPCommunicator& communicator = XMPPCommunicator::defaultCommunicator();
    return communicator.isConnected() && communicator.isLogin();
}

void Online_ChatLayout1ViewController::sendButtonAction() {
    if (!isChatReady()) {
        // The text stays in the field for when the connection is back.
        showConnectionAlert();
        messageTextField_->resignFirstResponder();
        return;
    }
    const std::string text = messageTextField_->text();
    const std::string account = deviceAccount();
    if (!text.empty() && !account.empty()) {
        const Dictionary record{{"to", kAgent},
                                {"from", account},
                                {"type", "chat"},
                                {"body", text},
                                {"title", text},
                                {"uri", ""},
                                {"attachment", ""},
                                {"senddate", nowText()},
                                {"attachmenttype", "0"},
                                {"customizetabid", customizedTabId_},
                                {"token", account},
                                {"send", true},
                                {"messagetype", kTextMessage},
                                {"appID", appId_}};
        // Kept before it goes: a message the conversation cannot keep is not sent, and its text stays.
        if (!store().saveMessage(record)) {
            screens::showMessageAlert(kMessageNotKeptText);
            messageTextField_->resignFirstResponder();
            return;
        }
        XMPPCommunicator::defaultCommunicator().sendOutMessage(record);
        // Reads the window from the store again instead of appending the record, so the new row
        // arrives with the core id that paging and deleting rely on.
        initRecentData();
    }
    messageTextField_->setText("");
    messageTextField_->resignFirstResponder();
}

// Every alert shown answers on its own, for as long as the screen lives.
void Online_ChatLayout1ViewController::showConnectionAlert() {
    auto alert = std::make_shared<platform::AlertView>(
        "", screens::languageText("XMPP_CONNECTION_FAIL"), nullptr, screens::languageText("CANCEL_STRING"),
        std::vector<std::string>{screens::languageText("CONNECT_STRING")});
    alert->setTag(kConnectionAlertTag);
    alert->setHandler(platform::whileAlive(
        weak_from_this(), platform::AlertView::Handler([this](platform::AlertView&, int index) {
            // Cancel is button 0 and the one other title, connect, is button 1. Cancelling leaves
            // everything as it was.
            if (index == 1) {
                connectOnRequest();
            }
        })));
    alert->show();
}

// "Connect": the attempt shows until the account is logged in or the attempt fails, so a chat server that
// is down is never met with silence.
void Online_ChatLayout1ViewController::connectOnRequest() {
    platform::logLine("重连");
    // Set before the attempt starts, so an outcome reported while forceToConnect is still running
    // is not missed. If that call answers false, the wait ends here as a failure.
    awaitingConnection_ = true;
    const std::string connecting = screens::languageText("XMPP_CONNECTING_STRING");
    progressHUD()->show(connecting.empty() ? std::string(kConnectingFallback) : connecting);
    if (!XMPPCommunicator::defaultCommunicator().forceToConnect()) {
        connectionAttemptEnded(false);
    }
}

void Online_ChatLayout1ViewController::connectionAttemptEnded(bool loggedIn) {
    // Only the first outcome after a request by the user is shown. A login or a failure that comes
    // without one passes silently, and so does a second outcome for the same request.
    if (!awaitingConnection_) {
        return;
    }
    awaitingConnection_ = false;
    if (loggedIn) {
        progressHUD()->showSuccess(screens::languageText("XMPP_CONNECT_SUCCESS_STRING"));
    } else {
        progressHUD()->showError(screens::languageText("XMPP_CONNECT_FAIL_STRING"));
    }
}

void Online_ChatLayout1ViewController::appendButtonAction() {
    if (!isChatReady()) {
        showConnectionAlert();
        return;
    }
    // A sheet from an earlier tap may still hold this screen as its delegate, so it is cut off
    // before the new one takes its place.
    if (sheet_) {
        sheet_->setDelegate(nullptr);
    }
    sheet_ = std::make_shared<platform::ActionSheet>(
        screens::languageText("CHOOSE_STRING"), this, screens::languageText("CANCEL_STRING"),
        screens::languageText("TAKE_PICTURE_STRING"),
        std::vector<std::string>{screens::languageText("CHOOSE_PHOTO_STRING")});
    sheet_->showInView(view().get());
}

void Online_ChatLayout1ViewController::clickedButtonAtIndex(platform::ActionSheet& /*sheet*/, int index) {
    if (index == kCameraButton) {
        presentPicker(platform::ImagePickerSource::Camera);
    } else if (index == kAlbumButton) {
        presentPicker(platform::ImagePickerSource::PhotoLibrary);
    }
}

void Online_ChatLayout1ViewController::presentPicker(platform::ImagePickerSource source) {
    if (!platform::ImagePickerController::isSourceTypeAvailable(source)) {
        const bool camera = source == platform::ImagePickerSource::Camera;
        std::make_shared<platform::AlertView>(
            screens::languageText(camera ? "CONNECT_CAMERA_ERROR" : "CONNECT_ALBUM_ERROR"), "", nullptr,
            screens::languageText("CONFIRM_STRING"))
            ->show();
        return;
    }
    // Set before presenting, because viewWillDisappear reads it to decide whether the tab bar
    // comes back.
    isPush_ = true;
    picker_ = std::make_shared<platform::ImagePickerController>(source);
    picker_->setDelegate(this);
    presentViewController(picker_, true);
}

void Online_ChatLayout1ViewController::dismissPicker() {
    // Both picker callbacks end here. Clearing picker_ makes a second call do nothing, so it
    // cannot dismiss some other screen shown since.
    if (picker_) {
        picker_->setDelegate(nullptr);
        picker_.reset();
        dismissViewController(true);
    }
}

void Online_ChatLayout1ViewController::didFinishPickingImage(platform::ImagePickerController& /*picker*/,
                                                             const platform::ImagePtr& image) {
    dismissPicker();
    sendPicture(image);
}

void Online_ChatLayout1ViewController::imagePickerControllerDidCancel(
    platform::ImagePickerController& /*picker*/) {
    dismissPicker();
}

// A name of its own for every picture, even two picked within one second.
std::string Online_ChatLayout1ViewController::newPictureName(const std::string& base) const {
    // The base is the time in whole seconds, so two pictures can share it. If the base name is
    // taken, the loop tries base-2, then base-3, until no such file exists in the documents
    // folder; the number starts at 2 because the plain name counts as the first.
    const platform::FileManager& files = platform::FileManager::defaultManager();
    std::string name = base;
    for (int copy = 2;
         files.fileExists(platform::appendingPathComponent(files.documentsDirectory(), name + ".png"));
         ++copy) {
        name = base + "-" + std::to_string(copy);
    }
    return name;
}

// Three steps, each needing the one before: the file is written, the record naming it is stored,
// and the upload is queued under the core id the store gave back. A missing image gives empty data
// and so ends like a failed write.
void Online_ChatLayout1ViewController::sendPicture(const platform::ImagePtr& image) {
    const platform::FileManager& files = platform::FileManager::defaultManager();
    const std::string name = newPictureName(nowText(kPictureNamePattern));
    const std::string date = nowText();
    const std::string path = platform::appendingPathComponent(files.documentsDirectory(), name + ".png");
    const std::string data =
        image ? UIImageCompress::compressedData(*image, UIImageCompress::compressionQuality(*image))
              : std::string();
    if (data.empty() || !files.writeAtomically(path, data)) {
        // A message without its picture would be listed as sent and could never be uploaded.
        platform::logFormat("the picked picture could not be kept as %@: not sent", path);
        screens::showMessageAlert(kPictureNotKeptText);
        return;
    }
    const std::string account = deviceAccount();
    if (account.empty()) {
        return;
    }
    // Unlike a text, whose record starts with "send" true, a picture starts with false, since its
    // upload has not even been queued yet. "saveurl" holds the local file, which the delete path
    // later reads to remove it.
    const Dictionary record{{"type", "chat"},       {"from", account},
                            {"token", account},     {"to", kAgent},
                            {"body", ""},           {"uri", ""},
                            {"title", ""},          {"time", date},
                            {"senddate", date},     {"messagetype", kPictureMessage},
                            {"saveurl", path},      {"send", false},
                            {"filename", name},     {"customizetabid", customizedTabId_},
                            {"attachmenttype", "0"}};
    const std::optional<Dictionary> stored = store().saveMessage(record);
    if (!stored) {
        screens::showMessageAlert(kPictureNotKeptText);  // not uploaded either
        return;
    }
    // The core id ties the upload to its message: commitEditingStyle posts the same id to cancel
    // it.
    UploadQueue::defaultQueue()->uploadFile(uploadAddress(), path,
                                            platform::integerForKey(*stored, "coreid"));
    initRecentData();
}

// --- Layout
// ------------------------------------------------------------------------------------------------------

void Online_ChatLayout1ViewController::setBottomBarPosition(int /*position*/) {
    // The bars come first, because scrollToEnd works with the list's height as layOutBars leaves
    // it.
    layOutBars();
    scrollToEnd();
}

// The content's height less the list's own height is the offset that shows the last row at the
// foot: content of 900 in a list of 400 scrolls to 500. Content that fits is left at the top. The
// first call jumps there and later ones glide, since viewDidLoad_ turns true at the end of that
// first call.
void Online_ChatLayout1ViewController::scrollToEnd() {
    platform::TableView& table = dataTableView_->dataTableView();
    const double content = table.contentSize().height;
    if (content > table.frame().height()) {
        table.setContentOffset({0, content - table.frame().height()}, viewDidLoad_);
    }
    viewDidLoad_ = true;
}

void Online_ChatLayout1ViewController::expandButtonAction() {
    isExpand_ = !isExpand_;
    showCustomTabBar(!isExpand_);
    // While the user is typing, the bar belongs on the keyboard and is left there; didEndEditing
    // lays it out again when typing ends.
    if (!isEditing_) {
        setBottomBarPosition(0);
        if (expandButton_) {
            screens::showPictureOrTitle(*expandButton_,
                                        platform::Image::named(isExpand_ ? "unexpand.png" : "expand.png"),
                                        isExpand_ ? kFoldTitle : kSpreadTitle);
        }
    }
}

bool Online_ChatLayout1ViewController::shouldReturn(platform::TextInput& input) {
    // The return key just closes the keyboard and sends nothing. Giving up the focus ends the
    // editing, and didEndEditing then puts the bar back.
    input.resignFirstResponder();
    return true;
}

void Online_ChatLayout1ViewController::didBeginEditing(platform::TextInput& /*input*/) {
    isEditing_ = true;
}

void Online_ChatLayout1ViewController::didEndEditing(platform::TextInput& /*input*/) {
    isEditing_ = false;
    setBottomBarPosition(0);
}

// --- Rows
// -----------------------------------------------------------------------------------------------------------

Dictionary* Online_ChatLayout1ViewController::arrayOfTableView(VornSimpleTableView& /*tableView*/) {
    return &dataSource_;
}

void Online_ChatLayout1ViewController::reloadDataOfTableView(VornSimpleTableView& /*tableView*/) {
    // Pulling at the top of the list asks for older messages, as the oldest row is the first one;
    // loading more at the foot asks for newer ones.
    initLastPageData();
}

void Online_ChatLayout1ViewController::reloadMoreDataOfTableView(VornSimpleTableView& /*tableView*/) {
    initNextPageData();
}

std::shared_ptr<Online_ChatLayout1Cell> Online_ChatLayout1ViewController::cellForRecord(int index) {
    // The cast gives null both when no cell is waiting for reuse and when the waiting one is of
    // another type, and either way a new cell is made.
    auto cell = std::dynamic_pointer_cast<Online_ChatLayout1Cell>(
        dataTableView_->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = std::make_shared<Online_ChatLayout1Cell>(kCellIdentifier);
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    if (index >= 0 && static_cast<std::size_t>(index) < dataSource_.size()) {
        // User name and row go in before setDataInfo, because that call does the whole layout from
        // what the cell then knows.
        cell->setFromUsername(deviceAccount());
        cell->setCellIndex(index);
        cell->setDataInfo(dataSource_[static_cast<std::size_t>(index)]);
        cell->setLongPressedSelectorDelegate(this);
    }
    return cell;
}

std::shared_ptr<platform::TableViewCell> Online_ChatLayout1ViewController::cellForRowAtIndex(
    VornSimpleTableView& /*tableView*/, int index) {
    return cellForRecord(index);
}

double Online_ChatLayout1ViewController::heightForRowAtIndex(VornSimpleTableView& /*tableView*/, int index) {
    // One cell, kept out of the list, measures all rows. It runs the same setDataInfo as the
    // visible cells, so the measured height matches the one drawn. The gap is added on top: a cell
    // 60 high gives a row of 80.
    if (!measuringCell_) {
        measuringCell_ = std::make_shared<Online_ChatLayout1Cell>(kCellIdentifier);
        measuringCell_->setMeasuresOnly(true);
    }
    if (index >= 0 && static_cast<std::size_t>(index) < dataSource_.size()) {
        measuringCell_->setFromUsername(deviceAccount());
        measuringCell_->setDataInfo(dataSource_[static_cast<std::size_t>(index)]);
    }
    return measuringCell_->frame().height() + kRowGap;
}

std::optional<bool> Online_ChatLayout1ViewController::canEditRowAtIndexPath(
    VornSimpleTableView& /*tableView*/, platform::IndexPath indexPath) {
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= dataSource_.size()) {
        return true;
    }
    // Welcome words cannot be deleted by hand; they are managed by placeWelcomeWords and the
    // destructor.
    return platform::integerForKey(dataSource_[static_cast<std::size_t>(indexPath.row)], "messagetype") !=
           kWelcomeMessage;
}

// --- Deleting
// -------------------------------------------------------------------------------------------------------

void Online_ChatLayout1ViewController::commitEditingStyle(VornSimpleTableView& /*tableView*/,
                                                          platform::TableViewCellEditingStyle style,
                                                          int index) {
    if (style != platform::TableViewCellEditingStyle::Delete || index < 0 ||
        static_cast<std::size_t>(index) >= dataSource_.size()) {
        return;
    }
    // From here on the message is known by its core id, since row numbers shift as the window
    // changes.
    const std::int64_t coreId =
        platform::integerForKey(dataSource_[static_cast<std::size_t>(index)], "coreid");
    // A message that cannot be read now is not deleted: its upload and its picture file would stay behind.
    const XMPPMessageService::StoredMessage message = store().readMessageById(coreId);
    if (!message.read) {
        screens::showMessageAlert(screens::kDeleteFailedText);
        return;
    }
    const std::optional<Dictionary>& stored = message.record;
    if (stored && platform::integerForKey(*stored, "messagetype") == kPictureMessage) {
        // Posted before the row is deleted, so the upload is told to stop while its message still
        // exists.
        platform::NotificationCenter::defaultCenter().post(kCancelUpload, coreId);
    }
    if (!store().deleteMessage(coreId)) {
        screens::showMessageAlert(screens::kDeleteFailedText);
        return;
    }
    // The path comes from the record read before the deletion, as the store can no longer supply
    // it. The file goes last: had deleting the row failed, the message would still have its
    // picture. A text has no path, and isInsideDocuments turns an empty one down.
    const std::string file = stored ? platform::stringForKey(*stored, "saveurl") : std::string();
    platform::FileManager& files = platform::FileManager::defaultManager();
    if (isInsideDocuments(file) && files.fileExists(file)) {
        files.removeItem(file);
    }
    reloadTableDataAfterDelete(coreId);
}

void Online_ChatLayout1ViewController::reloadTableDataAfterDelete(std::int64_t coreId) {
    const auto found = std::find_if(
        dataSource_.begin(), dataSource_.end(),
        [coreId](const Dictionary& record) { return platform::integerForKey(record, "coreid") == coreId; });
    // The window may have been read again and no longer hold this message; then there is no row to
    // remove and no gap to fill.
    if (found == dataSource_.end()) {
        return;
    }
    // Row and size are taken before the erase, which invalidates the iterator and shortens the
    // list. The erase in turn precedes deleteRows, so the table finds the data already one row
    // shorter. The refill waits until the row's animation has had time to run.
    const int row = static_cast<int>(found - dataSource_.begin());
    const std::size_t sizeBefore = dataSource_.size();
    dataSource_.erase(found);
    dataTableView_->dataTableView().deleteRows({platform::IndexPath{0, row}}, true);
    platform::RunLoop::main().performAfter(
        this, kRefillAfterDelete, kDeleteRefillDelay,
        [this, coreId, row, sizeBefore] { reloadTableDataAfterDelay(coreId, row, sizeBefore); });
}

void Online_ChatLayout1ViewController::reloadTableDataAfterDelay(std::int64_t coreId, int row,
                                                                 std::size_t sizeBeforeDelete) {
    // Fills the gap so the window keeps its length, with an older message if there is one. With 5,
    // 6, 7 held and 6 deleted, the search starts before 5, and finding 4 gives 4, 5, 7. If the
    // first row itself was deleted, its own id is the mark, so its direct predecessor is found.
    const std::int64_t first =
        row == 0 || dataSource_.empty() ? coreId : platform::integerForKey(dataSource_.front(), "coreid");
    if (const auto older = store().loadLastOneMessage(first)) {
        // Nothing older exists, so a newer message is tried. If the last row was deleted, the
        // search goes on from its id; otherwise from the last row still held. With 5, 6, 7 held
        // and 6 deleted, that looks past 7 and gives 5, 7, 8.
        insertRefill(older, true);
    } else if (static_cast<std::size_t>(row) + 1 == sizeBeforeDelete) {
        insertRefill(store().loadNextOneMessage(coreId), false);
    } else if (!dataSource_.empty()) {
        insertRefill(store().loadNextOneMessage(platform::integerForKey(dataSource_.back(), "coreid")),
                     false);
    }
    reloadListAfter(kDeleteRefillDelay.count());
}

void Online_ChatLayout1ViewController::insertRefill(const std::optional<Dictionary>& record, bool atTop) {
    // No record means that the store has nothing more on that side, and the window simply stays
    // one row shorter.
    if (!record) {
        return;
    }
    if (atTop) {
        dataSource_.insert(dataSource_.begin(), *record);
    } else {
        dataSource_.push_back(*record);
    }
    dataTableView_->dataTableView().reloadData();
}

// --- Pictures full screen
// -----------------------------------------------------------------------------------------

void Online_ChatLayout1ViewController::pushImageBrowser(const platform::ImagePtr& picture) {
    platform::NavigationController* navigation = navigationController();
    // Without a picture or a navigation controller nothing opens. Returning before isPush_ is set
    // matters: a flag left on would keep the tab bar hidden when the user really leaves the chat.
    if (!picture || navigation == nullptr) {
        return;
    }
    isPush_ = true;
    auto browser = std::make_shared<VornImageBrowser>();
    browser->setImageOnShow(picture);
    navigation->pushViewController(browser, true);
}

void Online_ChatLayout1ViewController::browseLocalDetailImage(const std::string& path) {
    pushImageBrowser(path.empty() ? nullptr : platform::Image::fromFile(path));
}

void Online_ChatLayout1ViewController::browseNetworkDetailImage(const std::string& address) {
    // A picture already held opens at once, without the progress display or a request. A
    // downloaded one is saved under the same address before it is shown.
    if (const platform::ImagePtr cached = cachedImage(address)) {
        pushImageBrowser(cached);
        return;
    }
    const auto& hud = platform::ProgressHud::shared();
    hud->show(screens::languageText("DOWNLOADING_IMAGE_STRING"));
    // The success handler uses this screen, so it is bound to the screen's life. The failure
    // handler touches nothing but the shared progress display and needs no such binding.
    VornImageEngine::sharedEngine()->loadPicture(
        address,
        platform::whileAlive(
            weak_from_this(),
            VornImageEngine::PictureCompletion(
                [this, address](const platform::ImagePtr& picture, const std::string&, const std::string&) {
                    platform::ProgressHud::shared()->dismiss();
                    VornLocalManager::sharedManager().saveImageToLocal(address, EncodableImage(*picture));
                    pushImageBrowser(picture);
                })),
        [](const platform::HttpError&, const std::string&) {
            platform::ProgressHud::shared()->showError(screens::languageText("DOWNLOAD_FAIL_STRING"));
        });
}

// The bubble delegate interface demands this method; on this screen a long press has no effect.
void Online_ChatLayout1ViewController::longPressedHandler(const Dictionary& /*rowAndCoreId*/) {}

}  // namespace vorn::chat
