// The chat screen against a real chat server: the device's account logged in through the shared chat
// connection (driven the way the application delegate drives it), the demo's agent "listener" online
// and answering, a screen context with the project and the upload server, and the screen at the root of
// a navigation stack in the key window.
#pragma once

#include <memory>
#include <string>

#include "Classes/Modules/Chat/ChatAccount.h"
#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Modules/Chat/Online_ChatLayout1ViewController.h"
#include "Classes/Modules/Chat/XMPPCommunicator.h"
#include "Classes/Modules/Chat/XMPPMessageService.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Classes/Vornia_Foundation/Config/ProjectInfo.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/Window.h"
#include "apps/vornia-chat-agent/ChatAgent.h"
#include "tests/Chat/ChatServerTest.h"
#include "tests/Support/TestHttpServer.h"

namespace vorn::testing {

// The application delegate's part: register once, log in, and hand incoming records to the store and
// the screens.
struct ChatShellStandIn : chat::XMPPCommunicatorDelegate {
    // Must be set before connecting: it is the name registered and logged in with, and the one a
    // presence's "from" is compared with.
    std::string userName;
    // The server sent the device's own presence back: it is available, and messages to it are delivered.
    bool available = false;
    // First link of a chain in which each callback starts the next step: connected, register, log
    // in, go online. A failed connection stops it here.
    void didConnect(chat::XMPPCommunicator& communicator, bool connected,
                    const std::optional<std::string>&) override {
        if (connected) {
            communicator.doRegister(userName, kPassword);
        }
    }
    // The result of registering is ignored, so an account the server already has still goes on to
    // log in.
    void didRegister(chat::XMPPCommunicator& communicator, bool, const std::optional<std::string>&) override {
        communicator.doLogin(userName, kPassword);
    }
    void didLogin(chat::XMPPCommunicator& communicator, bool loggedIn,
                  const std::optional<std::string>&) override {
        if (loggedIn) {
            communicator.goOnline();
        }
    }
    void didReceivePresence(chat::XMPPCommunicator&, const platform::Dictionary& presence) override {
        // Once true it stays true: a later presence from another account, such as the agent's,
        // does not clear it.
        available = available || platform::stringForKey(presence, "from") == userName;
    }
    // The order matters. The second notification makes an open screen read its messages from the
    // store again, so the first, which hands the record over for storing, has to go out before it.
    void didReceiveMessage(chat::XMPPCommunicator&, const platform::Dictionary& record) override {
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        center.post(chat::kDidReceiveXMPPMessage, record);
        center.post(chat::kReceiveOneToOneChatMessage, record);
    }
    static constexpr const char* kPassword = "device-pass";
};

// SetUp prepares the context, the account and the connection's settings but connects nothing. A
// test that needs the server calls goOnline(); one that only shows stored messages can call
// storeMessage() and showChat() without it.
class ChatScreenTest : public ChatServerTest {
  protected:
    static constexpr const char* kTabId = "1004";
    static constexpr const char* kProjectId = "9001";

    void SetUp() override {
        ChatServerTest::SetUp();
        // The application and the main screen are shared by the whole process, so they are reset
        // here and what an earlier test left on them does not reach this one.
        platform::Application::shared().reset();
        platform::Screen::main().reset();
        platform::writePropertyList(bundle_.file("multilanguage-chn_simplify.plist"), languageTexts());
        platform::writePropertyList(bundle_.file("config.plist"), platform::Dictionary::object());
        useBundle(bundle_.path());

        context_ = std::make_shared<screens::ScreenContext>();
        auto project = std::make_shared<ProjectInfo>();
        project->projectID = kProjectId;
        context_->setProjectInfo(project);
        auto data = std::make_shared<DataInfo>();
        data->tomcatUrl = http_.hostName();
        context_->setDataInfo(data);
        context_->setDeviceTokenProvider([] { return std::optional<std::string>("push-token"); });
        // Keeps the context installed for as long as the object lives; TearDown releases it after
        // the screens are gone.
        installed_ = std::make_unique<screens::ScopedScreenContext>(context_);

        chat::XMPPMessageService::initService();
        // The same name goes to three places: the stored device id, the shell that logs in, and
        // the sender of `own` messages in storeMessage(). They have to agree for the device's
        // messages to count as its own.
        account_ = uniqueUserName("device");
        VornLocalManager::sharedManager().saveData(account_, chat::kDeviceTokenUUIDKey);
        // The settings come before the reset, so that the default communicator used from then on
        // is set up with this test's server.
        chat::XMPPCommunicator::setDefaultConfiguration(server().streamSettings(),
                                                        {[] { return true; }, {}, {}});
        chat::XMPPCommunicator::resetDefaultCommunicator();
        shell_->userName = account_;
    }

    // Takes things down from the outside in: the screens go first, while the communicator and the
    // context they use still exist, then the connection, the agent and the context. The window
    // holds the navigation controller as its root, so both pointers must be dropped to let go of
    // it.
    void TearDown() override {
        navigation_.reset();
        window_.reset();
        chat::XMPPCommunicator::defaultCommunicator().disconnect();
        chat::XMPPCommunicator::resetDefaultCommunicator();
        agent_.reset();
        installed_.reset();
        platform::Application::shared().reset();
        ChatServerTest::TearDown();
    }

    static platform::Dictionary languageTexts() {
        return {{"CONFIRM_STRING", "确定"},
                {"CANCEL_STRING", "取消"},
                {"CONNECT_STRING", "连接"},
                {"SEND_STRING", "发送"},
                {"CHOOSE_STRING", "选择"},
                {"TAKE_PICTURE_STRING", "拍照"},
                {"CHOOSE_PHOTO_STRING", "从相册选择"},
                {"XMPP_CONNECTION_FAIL", "连接聊天服务器失败"},
                {"XMPP_CONNECTING_STRING", "正在连接客服..."},
                {"XMPP_CONNECT_SUCCESS_STRING", "聊天服务已连接"},
                {"XMPP_CONNECT_FAIL_STRING", "聊天服务连接失败"},
                {"DOWNLOADING_IMAGE_STRING", "下载中"},
                {"DOWNLOAD_FAIL_STRING", "下载失败"}};
    }

    // Looked up on every call because a reset can replace the default communicator; don't keep the
    // reference across one.
    chat::XMPPCommunicator& communicator() { return chat::XMPPCommunicator::defaultCommunicator(); }
    chat::XMPPMessageService& store() { return chat::XMPPMessageService::sharedService(); }

    // The agent online and the device's account logged in.
    void goOnline() {
        // The agent is online before the device connects, so the first message a test sends finds
        // it there. A failed ASSERT leaves only goOnline(), not the test that called it.
        agent_ = std::make_unique<agent::ChatAgent>(server().streamSettings(), "agent-pass");
        ASSERT_TRUE(agent_->start());
        ASSERT_TRUE(waitFor([&] { return agent_->isOnline(); }));
        // Registering and logging in are started from the shell's callbacks, so it must be in
        // place before the connection is made; otherwise the wait below would run out.
        communicator().setCommunicatorDelegate(shell_);
        ASSERT_TRUE(communicator().forceToConnect());
        // Until the server has the device's presence, it drops what is sent to it.
        ASSERT_TRUE(waitFor([&] { return communicator().isLogin() && shell_->available; }));
    }

    // Calling it again replaces the navigation controller and the window. The returned pointer
    // shares ownership, so a test that wants the earlier screen destroyed must also let go of its
    // own copy.
    std::shared_ptr<chat::Online_ChatLayout1ViewController> showChat(const std::string& tabId = kTabId) {
        auto screen = std::make_shared<chat::Online_ChatLayout1ViewController>();
        screen->setControllerInfo({{"TabId", tabId}, {"Title", "在线客服"}});
        navigation_ = std::make_shared<platform::NavigationController>(screen);
        window_ = std::make_shared<platform::Window>();
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        // Runs what is already due without moving time on; anything delayed waits until the test
        // advances the clock itself.
        clock().advance(platform::Duration(0));
        return screen;
    }

    // A stored message of the tab; `own` ones come from the device's account.
    std::int64_t storeMessage(const std::string& body, bool own = false, const std::string& tabId = kTabId) {
        const auto saved = store().saveMessage({{"from", own ? account_ : std::string("listener")},
                                                {"to", own ? std::string("listener") : account_},
                                                {"type", "chat"},
                                                {"body", body},
                                                {"senddate", "2026-12-14 09:30:00"},
                                                {"customizetabid", tabId},
                                                {"send", true},
                                                {"messagetype", 0}});
        // The id later used to load or delete the message. The value is taken unchecked, so the
        // save has to have succeeded.
        return platform::integerForKey(saved.value(), "coreid");
    }

    // Needs showChat() first, as it searches window_. Alerts still in the tree but no longer
    // visible are skipped, and null means none is showing. The view tree keeps ownership of the
    // result.
    platform::AlertView* visibleAlert() const {
        for (platform::View* view : platform::findViewsByKind(*window_, "AlertView")) {
            auto* alert = dynamic_cast<platform::AlertView*>(view);
            if (alert != nullptr && alert->isVisible()) {
                return alert;
            }
        }
        return nullptr;
    }

    // Keeps the order of the records, so one comparison with {"m0", "m1"} checks both which
    // messages are there and how they are sorted.
    static std::vector<std::string> bodies(const platform::Dictionary& window) {
        std::vector<std::string> texts;
        for (const auto& record : window) {
            texts.push_back(platform::stringForKey(record, "body"));
        }
        return texts;
    }

    TestHttpServer http_;
    std::shared_ptr<screens::ScreenContext> context_;
    // Created with the fixture rather than in goOnline(), because SetUp already writes the
    // account's name into it.
    std::shared_ptr<ChatShellStandIn> shell_ = std::make_shared<ChatShellStandIn>();
    std::unique_ptr<agent::ChatAgent> agent_;
    std::string account_;
    std::shared_ptr<platform::NavigationController> navigation_;
    std::shared_ptr<platform::Window> window_;

  private:
    std::unique_ptr<screens::ScopedScreenContext> installed_;
};

}  // namespace vorn::testing
