// Push notifications and the application's activation: the device token and the chat account, routing
// each push by the module of its tab, the prompt and the message list, and what activation and the
// background start and stop.
#include "Classes/Modules/Chat/ChatAccount.h"
#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Modules/Message/VornPushBand.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "Classes/Shell/AppDelegate.h"
#include "Classes/Shell/MessageListScreen.h"
#include "Classes/Shell/PushModules.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Vornia_Foundation/Storage/VornLongPushMessageDao.h"
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UI/Window.h"

namespace vorn {

using platform::Dictionary;
using platform::Duration;
using platform::logFormat;
using platform::logLine;

namespace {

constexpr const char* kHideQRCode = "NOTIFICATION_HIDE_QRCODE";
constexpr const char* kPushPromptMessage = "你收到了推送信息，是否即刻查看";
constexpr const char* kPushPromptCancel = "取消";
constexpr const char* kPushPromptOpen = "立刻查看";
constexpr std::string_view kRemoteNotificationKey = PushMessageTable::kLaunchOptionsRemoteNotificationKey;
constexpr Duration kLaunchOptionMessageDelay{0.5};

const Dictionary& remoteNotificationOf(const Dictionary& launchOptions) {
    return platform::dictionaryForKey(launchOptions, kRemoteNotificationKey);
}

}  // namespace

// An empty name covers both a data description not yet loaded and a tab it does not know, so
// callers can compare the result without checking first.
std::string AppDelegate::moduleOfTab(const std::string& tabId) const {
    if (!dataInfo()) {
        return {};
    }
    const auto info = dataInfo()->getTabNameByTabId(tabId);
    return info ? platform::stringForKey(*info, "sysTabName") : std::string();
}

// --- Registration and the device token --------------------------------------------------------------

void AppDelegate::registerRemotePushNotification(const Dictionary& launchOptions) {
    logFormat("--- %@ ---", launchOptions);
    platform::RemoteNotifications::shared().registerForRemoteNotifications(
        platform::RemoteNotificationTypeBadge | platform::RemoteNotificationTypeSound |
        platform::RemoteNotificationTypeAlert);
}

void AppDelegate::didRegisterForRemoteNotifications(const std::string& deviceToken) {
    // The token identifies the device to the push service: it is never logged.
    logLine("device token received");
    VornPushBand& band = VornPushBand::sharedBand();
    // The band takes the token before it is asked to post it, and the code below reads the token
    // back from the band instead of using the argument.
    band.initDeviceToken(deviceToken);
    band.postDeviceToken();
    const auto& token = band.deviceToken();
    // Without a token or a project description there is nothing to build the stored identity from,
    // so neither the identity nor the chat password is written.
    if (!token || token->empty() || !projectInfo()) {
        return;
    }
    // Token and project ID are joined by an underscore: token "ab12" in project "7" is kept as
    // "ab12_7".
    VornLocalManager::sharedManager().saveData(platform::format("%@_%@", *token, projectInfo()->projectID),
                                               chat::kDeviceTokenUUIDKey);
    if (!chat::ChatAccount::storePassword(chat::ChatAccount::buildPassword())) {
        logLine("the chat account's password could not be kept");
    }
}

void AppDelegate::didFailToRegisterForRemoteNotifications(const std::string& errorDescription) {
    logFormat("%@", errorDescription);
}

// --- Routing ------------------------------------------------------------------------------------------

void AppDelegate::storeLaunchPush(bool showAfterLaunch) {
    const std::string module =
        moduleOfTab(platform::stringForKey(remoteNotificationOf(launchOptions_), "tabID"));
    PushMessageTable& table = shell::isMessageCenterModule(module)
                                  ? static_cast<PushMessageTable&>(VornMessageDao::sharedDao())
                                  : static_cast<PushMessageTable&>(VornLongPushMessageDao::sharedDao());
    if (!showAfterLaunch) {
        // Start-up stopped before the tables were opened.
        shell::isMessageCenterModule(module) ? VornMessageDao::initDao() : VornLongPushMessageDao::initDao();
    }
    // The push is stored in both cases; showAfterLaunch decides just whether it is also shown.
    // Showing goes through the run loop with no delay, so this method returns before
    // toMessageCenterTab runs.
    const VornPushMessage message = table.receivePushNotificationWhenResignActive(launchOptions_);
    if (showAfterLaunch) {
        platform::RunLoop::main().performAfter(this, "toMessageCenterTab", Duration(0),
                                               [this, message] { toMessageCenterTab(message); });
    }
}

// Routes a push by the module of its tab. Chat and form pushes are handed on through the run loop
// and leave early, so they touch neither pushDic_ nor the badge. Message-center and long pushes
// are stored in their table first and then shown from the stored message.
void AppDelegate::didReceiveRemoteNotification(const Dictionary& payload) {
    const std::string tabId = platform::stringForKey(payload, "tabID");
    const std::string module = moduleOfTab(tabId);
    if (module == shell::kChatModule) {
        platform::RunLoop::main().performAfter(this, "toOneToOneChat", Duration(0),
                                               [this, payload] { toOneToOneChat(payload); });
        return;
    }
    if (module == shell::kFormModule) {
        platform::RunLoop::main().performAfter(this, "toFlexiForm", Duration(0),
                                               [this, payload] { toFlexiForm(payload); });
        return;
    }
    const auto info = dataInfo() ? dataInfo()->getTabNameByTabId(tabId) : std::nullopt;
    logLine("***************");
    logFormat("=== didReceiveRemoteNotification ===: %@", info.value_or(Dictionary()));
    // Kept for presentToMessageCenter, which may run much later, when the user answers the prompt,
    // and reads the screen's class name and title from here.
    pushDic_ = info.value_or(Dictionary());
    // Feedback and chat modules pass this test and so set the badge, but they have no table below
    // and end there without a prompt.
    if (!shell::isMessageCenterModule(module) && !shell::isUserFeedbackModule(module) &&
        !shell::isChatModuleInEitherForm(module) && !shell::isLongPushModule(module)) {
        return;
    }
    // The badge is set to 1, not counted up, however many pushes arrive.
    platform::Application::shared().setApplicationIconBadgeNumber(1);
    VornPushMessage message;
    if (shell::isMessageCenterModule(module)) {
        message = VornMessageDao::sharedDao().receivePushNotification(payload);
    } else if (shell::isLongPushModule(module)) {
        message = VornLongPushMessageDao::sharedDao().receivePushNotification(payload);
    } else {
        return;
    }
    platform::RunLoop::main().performAfter(this, "toMessageCenterTab", Duration(0),
                                           [this, message] { toMessageCenterTab(message); });
}

void AppDelegate::toOneToOneChat(const Dictionary& payload) {
    platform::NotificationCenter::defaultCenter().post(screens::kReceiveOneToOneChatMessage, payload);
}

void AppDelegate::toFlexiForm(const Dictionary& payload) {
    platform::NotificationCenter::defaultCenter().post(screens::kReceiveOneToOneChatMessage, payload);
}

// The notification is posted before any test, so its observers get the message even when nothing
// is opened. After that a pushCount_ other than 0 ends the work, a pushStatus_ other than 0 opens
// the list at once, and with both at 0 the user is asked.
void AppDelegate::toMessageCenterTab(const VornPushMessage& message) {
    platform::NotificationCenter::defaultCenter().post(screens::kReceivePushMessage, message);
    if (pushCount_ != 0) {
        return;
    }
    if (pushStatus_ != 0) {
        presentToMessageCenter();
        return;
    }
    auto prompt = std::make_shared<platform::AlertView>("", kPushPromptMessage, this, kPushPromptCancel,
                                                        std::vector<std::string>{kPushPromptOpen});
    // clickedButtonAtIndex tells this prompt from the version alert by the tag.
    prompt->setTag(kPushPromptTag);
    prompt->show();
}

void AppDelegate::presentToMessageCenter() {
    std::string screenName = platform::format("%@", platform::valueForKey(pushDic_, "Controller"));
    std::string title = platform::stringForKey(pushDic_, "Title");
    // A missing "Controller" value formatted with "%@" can arrive as the text "(null)", which is
    // not blank and needs its own test.
    if (platform::isBlank(screenName) || screenName == "(null)") {
        // A launch push: pushDic holds the launch options.
        const std::string tabId = platform::stringForKey(remoteNotificationOf(pushDic_), "tabID");
        const auto info = dataInfo() ? dataInfo()->getTabNameByTabId(tabId) : std::nullopt;
        // An unknown tab leaves an empty entry, and the choice of screen below still has something
        // to read.
        const Dictionary entry = info.value_or(Dictionary::object());
        title = platform::stringForKey(entry, "Title");
        screenName = std::string(shell::isMessageCenterModule(platform::stringForKey(entry, "sysTabName"))
                                     ? shell::kMessageCenterScreen
                                     : shell::kLongPushScreen);
    }
    auto screen = screens::createScreen(screenName);
    const std::shared_ptr<platform::ViewController> root = window_ ? window_->rootViewController() : nullptr;
    // Leaving here comes before any change of state: the push status and an already presented
    // stack stay as they were.
    if (!screen || !root) {
        return;
    }
    if (auto* receiver = dynamic_cast<HideTabBarReceiver*>(screen.get())) {
        receiver->setHideTabBar("hide");
    }
    screen->setTitle(title);
    changePushStatus(1);
    platform::NotificationCenter::defaultCenter().post(kHideQRCode);
    // Whatever the root already presents is dismissed first, without animation, to make room for
    // the new stack.
    if (root->presentedViewController()) {
        root->dismissViewController(false);
    }
    auto stack = std::make_shared<VornUIPresentNavigationViewController>(std::move(screen));
    // Naming the screen's own class as the root class lets its back button close the whole stack
    // instead of going back one screen.
    stack->setIsPush(screenName);
    root->presentViewController(std::move(stack), true);
}

// Handles a launch push for the message center only; other modules are left alone. It hands the
// table the inner notification, whereas storeLaunchPush hands over the whole launch options.
void AppDelegate::solveMessageLauchingOption() {
    const Dictionary& notification = remoteNotificationOf(launchOptions_);
    if (moduleOfTab(platform::stringForKey(notification, "tabID")) != "Message-Center") {
        return;
    }
    const VornPushMessage message = VornMessageDao::sharedDao().receivePushNotification(notification);
    platform::RunLoop::main().performAfter(this, "toMessageCenterTab", kLaunchOptionMessageDelay,
                                           [this, message] { toMessageCenterTab(message); });
}

void AppDelegate::clickedButtonAtIndex(platform::AlertView& alert, int index) {
    // Index 0 is the cancel button, so for either alert it does nothing.
    if (index == 0) {
        return;
    }
    if (alert.tag() == kPushPromptTag) {
        presentToMessageCenter();
    } else if (alert.tag() == kVersionAlertTag) {
        openServerLink(appUpdateDownloadLink_);
    }
}

// --- Activation and the background ----------------------------------------------------------------

void AppDelegate::willResignActive(platform::Application& /*application*/) {
    // From here on an arriving push opens its list without asking, as toMessageCenterTab sees a
    // status other than 0.
    pushStatus_ = 1;
}

void AppDelegate::didEnterBackground(platform::Application& /*application*/) {
    // Marks a real stay in the background, so the next didBecomeActive restarts the location, the
    // push registration and the chat.
    becomeActiveFromBackground_ = false;
    VornPushBand::sharedBand().setApplicationActive(false);
    platform::NotificationCenter::defaultCenter().post(chat::kApplicationDidEnterBackground);
    // Drops the delayed start set in didBecomeActive if it has not run yet. The name must match
    // the one used there.
    platform::RunLoop::main().cancelPerforms(this, "initXMPP");
}

void AppDelegate::willEnterForeground(platform::Application& /*application*/) {
    initXMPP();
}

void AppDelegate::didBecomeActive(platform::Application& /*application*/) {
    // A count of 0 lets toMessageCenterTab go past its first test again.
    pushCount_ = 0;
    // After a short interruption that never reached the background the flag is still true, and the
    // services are not started a second time.
    if (!becomeActiveFromBackground_) {
        VornLocationManager::sharedManager().startUpdate();
        registerRemotePushNotification(launchOptions_);
        platform::RunLoop::main().performAfter(this, "initXMPP", kChatStartDelay, [this] { initXMPP(); });
    }
    becomeActiveFromBackground_ = true;
    VornPushBand::sharedBand().setApplicationActive(true);
    // Posted last, when the band already counts the application as active.
    platform::NotificationCenter::defaultCenter().post(chat::kApplicationDidBecomeActive);
}

void AppDelegate::willTerminate(platform::Application& /*application*/) {
    // Every store writes as it goes: nothing is left to save.
}

}  // namespace vorn
