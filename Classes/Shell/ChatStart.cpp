/*
 * Drives the chat connection as a chain of delegate callbacks. configure() supplies the settings
 * and hooks, start() asks for the connection, and the communicator then reports back: didConnect()
 * registers or logs in, didRegister() goes on to log in, and didLogin() goes online. Whether the
 * account was registered before is remembered in the local store, which lets later connections
 * skip registration. Delayed starts and retries run as named performs on the main run loop, and
 * incoming messages leave as notifications.
 */
#include "Classes/Shell/ChatStart.h"

#include "Classes/Modules/Chat/ChatAccount.h"
#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Modules/Chat/ChatServiceSettings.h"
#include "Classes/Modules/Chat/XMPPMessageService.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Shell/PushModules.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Device/LocalNotifications.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"

namespace vorn::shell {

using platform::Dictionary;
using platform::logLine;

namespace {

// The first delayed start and the retries are scheduled under this one name, so
// cancelPendingStart() and isStartPending() cover both.
constexpr const char* kStartPerform = "initXMPP";

// A chat message that arrives while the application is not active: the system's banner.
class SystemLocalNotifications final : public chat::LocalNotificationSink {
  public:
    void presentLocalNotificationNow(const chat::LocalNotification& notification) override {
        platform::LocalNotifications::shared().presentLocalNotificationNow(
            {notification.alertBody, notification.alertAction});
    }
};

// Callers treat an empty result as nothing stored.
std::string storedText(std::string_view key) {
    return platform::stringValue(VornLocalManager::sharedManager().getDataByKey(key));
}

// The key doubles as its own value: didConnect() only tests whether the stored text is non-empty.
void markRegistered() {
    VornLocalManager::sharedManager().saveData(chat::kHasRegisteredKey, chat::kHasRegisteredKey);
}

}  // namespace

// The scheduled performs capture a bare this, so they must not outlive the object.
ChatStart::~ChatStart() {
    platform::RunLoop::main().cancelPerforms(this);
}

void ChatStart::configure() {
    chat::ChatApplicationHooks hooks;
    hooks.isApplicationActive = [] {
        return platform::Application::shared().state() == platform::ApplicationState::Active;
    };
    hooks.localNotifications = std::make_shared<SystemLocalNotifications>();
    hooks.showAlert = [](const std::string& title, const std::string& message, const std::string& button) {
        std::make_shared<platform::AlertView>(title, message, nullptr, button)->show();
    };
    // Without data info, or when it names no chat host, an empty host is passed on to the
    // settings.
    const std::string chatHost = context_.dataInfo() ? context_.dataInfo()->xmppHost.value_or("") : "";
    chat::XMPPCommunicator::setDefaultConfiguration(
        chat::chatServiceSettings(platform::Bundle::mainBundle(), chatHost), std::move(hooks));
}

void ChatStart::start() {
    const auto& dataInfo = context_.dataInfo();
    if (!dataInfo) {
        // No retry is scheduled here, so a start that comes before the data info has to be asked
        // for again by the caller.
        return;
    }
    const std::string chatTab = textOrEmpty(dataInfo->getTabIdBySysTabName(std::string(kChatModule)));
    const std::string formTab = textOrEmpty(dataInfo->getTabIdBySysTabName(std::string(kFormModule)));
    // The result is dropped: the service is reached for its own sake, and ahead of the tab check,
    // so this also happens in projects with neither tab.
    chat::XMPPMessageService::sharedService();
    if (chatTab.empty() && formTab.empty()) {
        return;
    }
    chat::XMPPCommunicator& communicator = chat::XMPPCommunicator::defaultCommunicator();
    if (!communicator.isConnected()) {
        // A retry is scheduled whether or not the attempt was accepted, because the outcome
        // arrives later in didConnect(). If the connection stands when the retry runs, start()
        // finds it connected and schedules no further one.
        if (!communicator.forceToConnect()) {
            platform::logFormat("chat: not connecting now (%@); tried again in a minute",
                                communicator.xmppStream().connectError());
        }
        // One retry pending at a time, however many starts asked for one.
        cancelPendingStart();
        platform::RunLoop::main().performAfter(this, kStartPerform, kRetryDelay, [this] { start(); });
    }
    // shared_from_this() requires that a shared_ptr already owns this object.
    communicator.setCommunicatorDelegate(shared_from_this());
}

void ChatStart::startAfterDelay() {
    platform::RunLoop::main().performAfter(this, kStartPerform, kStartDelay, [this] { start(); });
}

void ChatStart::cancelPendingStart() {
    platform::RunLoop::main().cancelPerforms(this, kStartPerform);
}

bool ChatStart::isStartPending() const {
    return platform::RunLoop::main().hasPendingPerform(this, kStartPerform);
}

// A failed connection is only logged; the retry that start() left pending makes the next attempt.
void ChatStart::didConnect(chat::XMPPCommunicator& communicator, bool connected,
                           const std::optional<std::string>& /*error*/) {
    if (!connected) {
        logLine(languageText("XMPP_CONNECT_FAIL_STRING"));
        return;
    }
    logLine(languageText("XMPP_CONNECT_SUCCESS_STRING"));
    const std::string userName = storedText(chat::kDeviceTokenUUIDKey);
    const std::string password = chat::ChatAccount::storedPassword().value_or("");
    // A stored marker means the account exists, so it logs in directly; otherwise it registers
    // first and logs in from didRegister().
    if (!storedText(chat::kHasRegisteredKey).empty()) {
        communicator.doLogin(userName, password);
    } else {
        communicator.doRegister(userName, password);
    }
}

// The login follows even after a failed registration, as long as a user name is stored; only a
// success sets the marker.
void ChatStart::didRegister(chat::XMPPCommunicator& communicator, bool registered,
                            const std::optional<std::string>& /*error*/) {
    logLine(registered ? "注册成功" : "注册失败");
    if (registered) {
        markRegistered();
    }
    const std::string userName = storedText(chat::kDeviceTokenUUIDKey);
    if (!userName.empty()) {
        communicator.doLogin(userName, chat::ChatAccount::storedPassword().value_or(""));
    }
}

void ChatStart::didLogin(chat::XMPPCommunicator& communicator, bool loggedIn,
                         const std::optional<std::string>& /*error*/) {
    logLine(loggedIn ? "登录成功" : "登录失败");
    if (loggedIn) {
        communicator.goOnline();
        // A successful login proves the account exists, so the marker is set here too. A device
        // whose registration failed but whose login worked then skips registering next time.
        markRegistered();
    }
}

// Messages whose tab belongs to neither the chat nor the form module are dropped. The others are
// posted twice with the same record, because the chat module and the screens each have a
// notification name of their own.
void ChatStart::didReceiveMessage(chat::XMPPCommunicator& /*communicator*/, const Dictionary& record) {
    const std::string module =
        moduleOfTab(context_.dataInfo().get(), platform::stringForKey(record, "tabID"));
    if (!isChatOrFormModule(module)) {
        return;
    }
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(chat::kDidReceiveXMPPMessage, record);
    center.post(screens::kReceiveOneToOneChatMessage, record);
}

void ChatStart::didReceivePresence(chat::XMPPCommunicator& /*communicator*/, const Dictionary& presence) {
    platform::logFormat("收到好友请求 : %@", presence);
}

}  // namespace vorn::shell
