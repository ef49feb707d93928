/*
 * Takes each push from the system to a table, to the chat screens or just to the badge, as the
 * module of its tab decides. Stored pushes go to their table at once but are shown on a later turn
 * of the main run loop, where toMessageCenterTab picks between an open list, presenting one, and a
 * prompt. pushDic_ carries the tab's entry, or the launch options after a launch push, to
 * presentToMessageCenter. The push status and count live in the shared screen context, so other
 * screens influence the choice. setLaunchOptions must run before storeLaunchPush or
 * solveMessageLauchingOption.
 */
#include "Classes/Shell/PushRouting.h"

#include "Classes/Modules/Chat/ChatAccount.h"
#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Modules/Message/VornPushBand.h"
#include "Classes/Screens/PushRoutingAnnouncement.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "Classes/Shell/PushModules.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Vornia_Foundation/Storage/VornLongPushMessageDao.h"
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"
#include "Platform/Foundation/DataFolder.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Application.h"

namespace vorn::shell {

using platform::Dictionary;
using platform::Duration;
using platform::logFormat;
using platform::logLine;
using screens::PushRouted;

namespace {

constexpr const char* kHideQRCode = "NOTIFICATION_HIDE_QRCODE";
constexpr const char* kPushPromptMessage = "你收到了推送信息，是否即刻查看";
constexpr const char* kPushPromptCancel = "取消";
constexpr const char* kPushPromptOpen = "立刻查看";
constexpr std::string_view kRemoteNotificationKey = PushMessageTable::kLaunchOptionsRemoteNotificationKey;
constexpr Duration kLaunchOptionMessageDelay{0.5};

// An empty result stands for a start without a push. The answer may refer into the options passed
// in, so they must outlive it.
const Dictionary& remoteNotificationOf(const Dictionary& launchOptions) {
    return platform::dictionaryForKey(launchOptions, kRemoteNotificationKey);
}

}  // namespace

PushRouting::~PushRouting() {
    // The performs queued below capture this; one left in the run loop would run on a destroyed
    // object.
    platform::RunLoop::main().cancelPerforms(this);
    // Only an instance that registered itself clears the receiver; another one going away leaves
    // it in place.
    if (isRemoteNotificationDelegate_) {
        platform::RemoteNotifications::shared().setDelegate(nullptr);
    }
}

void PushRouting::receiveRemoteNotifications() {
    isRemoteNotificationDelegate_ = true;
    platform::RemoteNotifications::shared().setDelegate(this);
}

bool PushRouting::setLaunchOptions(const Dictionary& options) {
    launchOptions_ = options.is_object() ? options : Dictionary::object();
    const bool launchedByPush = !remoteNotificationOf(launchOptions_).empty();
    if (launchedByPush) {
        // No tab entry has been looked up yet, so the whole options are kept, and
        // presentToMessageCenter finds the tab from the payload inside. Status 1 makes the push
        // open its list without a prompt.
        pushDic_ = launchOptions_;
        changePushStatus(1);
    }
    return launchedByPush;
}

std::string PushRouting::moduleOfTab(const std::string& tabId) const {
    return shell::moduleOfTab(context_.dataInfo().get(), tabId);
}

// --- Registration and the device token --------------------------------------------------------------

void PushRouting::registerRemotePushNotification(const Dictionary& launchOptions) {
    logFormat("--- %@ ---", launchOptions);
    platform::RemoteNotifications::shared().registerForRemoteNotifications(
        platform::RemoteNotificationTypeBadge | platform::RemoteNotificationTypeSound |
        platform::RemoteNotificationTypeAlert);
}

void PushRouting::didRegisterForRemoteNotifications(const std::string& deviceToken) {
    // The token identifies the device to the push service: it is never logged.
    logLine("device token received");
    VornPushBand& band = VornPushBand::sharedBand();
    band.initDeviceToken(deviceToken);
    band.postDeviceToken();
    // The token is read back from the band, which may hold none. Without a token or a project
    // nothing is saved here and no password is stored. For token "ab12" and project "77" the saved
    // text is "ab12_77".
    const auto& token = band.deviceToken();
    if (!token || token->empty() || !context_.projectInfo()) {
        return;
    }
    VornLocalManager::sharedManager().saveData(
        platform::format("%@_%@", *token, context_.projectInfo()->projectID), chat::kDeviceTokenUUIDKey);
    if (!chat::ChatAccount::storePassword(chat::ChatAccount::buildPassword())) {
        logLine("the chat account's password could not be kept");
    }
}

void PushRouting::didFailToRegisterForRemoteNotifications(const std::string& errorDescription) {
    logFormat("%@", errorDescription);
}

// --- Routing ------------------------------------------------------------------------------------------

void PushRouting::storeLaunchPush(bool showAfterLaunch) {
    const std::string module =
        moduleOfTab(platform::stringForKey(remoteNotificationOf(launchOptions_), "tabID"));
    // Any module other than the message centre, an unknown tab included, uses the long-push table
    // here.
    PushMessageTable& table = tableOfPushes(isMessageCenterModule(module));
    if (!showAfterLaunch) {
        // Start-up stopped before the tables were opened.
        isMessageCenterModule(module) ? VornMessageDao::initDao() : VornLongPushMessageDao::initDao();
    }
    const VornPushMessage message = table.receivePushNotificationWhenResignActive(launchOptions_);
    if (showAfterLaunch) {
        platform::RunLoop::main().performAfter(this, "toMessageCenterTab", Duration(0),
                                               [this, message] { toMessageCenterTab(message); });
    }
}

// The order of the tests matters. The exact "Online-Chat" or "Flexi-Form" leaves first;
// "online_chat" misses that test, passes the looser one below and ends as BadgeOnly, as user
// feedback does. Only message-centre and long-push modules reach storeAndShow. A tab with another
// module is announced as NotTaken and an id that matches no tab as NoTab, both without touching
// the badge.
void PushRouting::didReceiveRemoteNotification(const Dictionary& payload) {
    const std::string tabId = platform::stringForKey(payload, "tabID");
    const auto info = context_.dataInfo() ? context_.dataInfo()->getTabNameByTabId(tabId) : std::nullopt;
    PushRouted routed{.tabId = tabId,
                      .tabTitle = info ? platform::stringForKey(*info, "Title") : std::string(),
                      .module = info ? platform::stringForKey(*info, "sysTabName") : std::string()};
    // This refers into routed, so it must not be read once routed has been moved on.
    const std::string& module = routed.module;
    if (isChatOrFormModule(module)) {
        handToChat(payload, std::move(routed));
        return;
    }
    logLine("***************");
    logFormat("=== didReceiveRemoteNotification ===: %@", info.value_or(Dictionary()));
    // Chat pushes have returned by now, so they leave the entry of an earlier push in place.
    pushDic_ = info.value_or(Dictionary());
    if (!isMessageCenterModule(module) && !isUserFeedbackModule(module) &&
        !isChatModuleInEitherForm(module) && !isLongPushModule(module)) {
        routed.route = info ? PushRouted::Route::NotTaken : PushRouted::Route::NoTab;
        screens::announcePushRouted(routed);
        return;
    }
    platform::Application::shared().setApplicationIconBadgeNumber(1);
    if (!isMessageCenterModule(module) && !isLongPushModule(module)) {
        routed.route = PushRouted::Route::BadgeOnly;
        screens::announcePushRouted(routed);
        return;
    }
    storeAndShow(payload, std::move(routed));
}

void PushRouting::handToChat(const Dictionary& payload, PushRouted routed) {
    routed.route = PushRouted::Route::Chat;
    const bool chat = routed.module == kChatModule;
    // The payload and the route are captured by value because the caller's objects may be gone on
    // the next turn. The announcement follows the post, so it marks the end of the routing.
    platform::RunLoop::main().performAfter(this, chat ? "toOneToOneChat" : "toFlexiForm", Duration(0),
                                           [this, payload, chat, routed] {
                                               chat ? toOneToOneChat(payload) : toFlexiForm(payload);
                                               screens::announcePushRouted(routed);
                                           });
}

void PushRouting::storeAndShow(const Dictionary& payload, PushRouted routed) {
    PushMessageTable& table = tableOfPushes(isMessageCenterModule(routed.module));
    const VornPushMessage message = table.receivePushNotification(payload);
    routed.route = PushRouted::Route::Stored;
    routed.heldUnwritten = table.holdsUnstoredMessages();
    routed.heldOnDisk = routed.heldUnwritten && table.keepsHeldMessagesOnDisk();
    routed.heldFile = "Library/Preferences/" + std::string(platform::kUnstoredRecordsFile);
    const PushMessageTable* stored = &table;
    platform::RunLoop::main().performAfter(
        this, "toMessageCenterTab", Duration(0), [this, message, routed, stored] {
            // Whether a list of the push's table on screen read it: one a tab was tapped over no longer
            // listens, and one whose messages cannot be read says so instead of showing it.
            bool listed = false;
            bool unread = false;
            // The observation lives only inside this step and its handler writes to locals, so
            // just the reloads posted while toMessageCenterTab runs are counted.
            platform::NotificationObservations lists;
            lists.observe(screens::kPushListReloadedNotification,
                          [stored, &listed, &unread](const platform::Notification& reloaded) {
                              // Tables are told apart by address: a reload of the other table's
                              // list says nothing about this push.
                              const auto* reloadedTable = reloaded.objectAs<const PushMessageTable*>();
                              if (reloadedTable == nullptr || *reloadedTable != stored) {
                                  return;
                              }
                              // A reload without the key counts as read. The flags add up over
                              // several lists: if one reads the push and another fails, both flags
                              // are set and the push stays ListOpen.
                              const bool read = reloaded.userInfo.value(screens::kPushListReadKey, true);
                              listed = listed || read;
                              unread = unread || !read;
                          });
            PushRouted shown = routed;
            shown.showing = toMessageCenterTab(message);
            // Only an open list needs this check. No reload heard gives ListUnheard; failed ones
            // alone give ListUnread.
            if (shown.showing == PushRouted::Showing::ListOpen && !listed) {
                shown.showing = unread ? PushRouted::Showing::ListUnread : PushRouted::Showing::ListUnheard;
            }
            screens::announcePushRouted(shown);
        });
}

void PushRouting::toOneToOneChat(const Dictionary& payload) {
    platform::NotificationCenter::defaultCenter().post(screens::kReceiveOneToOneChatMessage, payload);
}

void PushRouting::toFlexiForm(const Dictionary& payload) {
    platform::NotificationCenter::defaultCenter().post(screens::kReceiveOneToOneChatMessage, payload);
}

// Announces the message first, so that screens hear of it whichever way it is shown. Then the
// first match decides: an existing list (count not 0) is left to show it, a status other than 0
// presents the list, a visible prompt is reused, and otherwise a new one asks. With count and
// status both 0, the first push prompts and a second answers PromptShows while that prompt is up.
PushRouted::Showing PushRouting::toMessageCenterTab(const VornPushMessage& message) {
    platform::NotificationCenter::defaultCenter().post(screens::kReceivePushMessage, message);
    if (getPushCount() != 0) {
        return PushRouted::Showing::ListOpen;
    }
    if (pushStatus() != 0) {
        return presentToMessageCenter() ? PushRouted::Showing::List : PushRouted::Showing::NoListScreen;
    }
    if (const auto shown = prompt_.lock(); shown && shown->isVisible()) {
        return PushRouted::Showing::PromptShows;
    }
    auto prompt = std::make_shared<platform::AlertView>("", kPushPromptMessage, this, kPushPromptCancel,
                                                        std::vector<std::string>{kPushPromptOpen});
    prompt->setTag(kPromptTag);
    prompt->show();
    prompt_ = prompt;
    return PushRouted::Showing::Prompt;
}

bool PushRouting::presentToMessageCenter() {
    std::string screenName = platform::format("%@", platform::valueForKey(pushDic_, "Controller"));
    std::string title = platform::stringForKey(pushDic_, "Title");
    if (platform::isBlank(screenName) || screenName == "(null)") {
        // A launch push: pushDic holds the launch options.
        const std::string tabId = platform::stringForKey(remoteNotificationOf(pushDic_), "tabID");
        const auto info = context_.dataInfo() ? context_.dataInfo()->getTabNameByTabId(tabId) : std::nullopt;
        const Dictionary entry = info.value_or(Dictionary::object());
        title = platform::stringForKey(entry, "Title");
        // A launch push for a tab whose module is "Message_Center" picks the message-centre
        // screen; any other module, or no tab found, picks the long-push one.
        screenName = std::string(isMessageCenterModule(platform::stringForKey(entry, "sysTabName"))
                                     ? kMessageCenterScreen
                                     : kLongPushScreen);
    }
    auto screen = screens::createScreen(screenName);
    const std::shared_ptr<platform::ViewController> root = rootScreen_();
    // Both are checked before anything changes, so a failure leaves the push status and a
    // presented screen as they were.
    if (!screen || !root) {
        return false;
    }
    if (auto* receiver = dynamic_cast<HideTabBarReceiver*>(screen.get())) {
        receiver->setHideTabBar("hide");
    }
    screen->setTitle(title);
    changePushStatus(1);
    platform::NotificationCenter::defaultCenter().post(kHideQRCode);
    if (root->presentedViewController()) {
        root->dismissViewController(false);
    }
    auto stack = std::make_shared<VornUIPresentNavigationViewController>(std::move(screen));
    stack->setIsPush(screenName);
    root->presentViewController(std::move(stack), true);
    return true;
}

void PushRouting::solveMessageLauchingOption() {
    const Dictionary& notification = remoteNotificationOf(launchOptions_);
    if (moduleOfTab(platform::stringForKey(notification, "tabID")) != "Message-Center") {
        return;
    }
    const VornPushMessage message = tableOfPushes(true).receivePushNotification(notification);
    // Shown half a second later rather than on the next turn; the destructor cancels it if it is
    // still waiting.
    platform::RunLoop::main().performAfter(this, "toMessageCenterTab", kLaunchOptionMessageDelay,
                                           [this, message] { toMessageCenterTab(message); });
}

// Asking for a table marks it as used, and storeHeldPushesAtTheEnd goes by these marks. Take the
// tables through here, or pushes held by one could miss their last try.
PushMessageTable& PushRouting::tableOfPushes(bool messageCentre) {
    if (messageCentre) {
        storedInMessageCentre_ = true;
        return VornMessageDao::sharedDao();
    }
    storedInLongPush_ = true;
    return VornLongPushMessageDao::sharedDao();
}

void PushRouting::storeEarlierUnstoredPushes() {
    tableOfPushes(true).storeHeldMessages();
    tableOfPushes(false).storeHeldMessages();
}

void PushRouting::storeHeldPushesAtTheEnd() {
    // A table this run never asked for is left alone, so the end does not bring it into use.
    if (storedInMessageCentre_) {
        VornMessageDao::sharedDao().storeHeldMessagesAtTheEnd();
    }
    if (storedInLongPush_) {
        VornLongPushMessageDao::sharedDao().storeHeldMessagesAtTheEnd();
    }
}

void PushRouting::clickedButtonAtIndex(platform::AlertView& alert, int index) {
    // Index 0 is the cancel button; any other opens the list. The tag keeps other alerts with this
    // delegate from doing so.
    if (index == 0) {
        return;
    }
    if (alert.tag() == kPromptTag) {
        presentToMessageCenter();
    }
}

}  // namespace vorn::shell
