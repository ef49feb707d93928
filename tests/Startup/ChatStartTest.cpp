#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "Classes/Modules/Chat/ChatAccount.h"
#include "Classes/Modules/Chat/XMPPCommunicator.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "tests/Chat/ProsodyServer.h"
#include "tests/Startup/StartupFixture.h"

namespace vorn::testing {
namespace {

using platform::Duration;

// One chat server for the whole suite: the application's chat connection is made once per process.
class ChatStartTest : public StartupTest {
  protected:
    static void SetUpTestSuite() { prosody_ = std::make_unique<ProsodyServer>(); }
    static void TearDownTestSuite() { prosody_.reset(); }

    void SetUp() override {
        StartupTest::SetUp();
        auto tabs = plainTabs();
        tabs.push_back({"Online-Chat", "1004", "客服"});
        describe(tabs, false);
        setBuildSetting("XVORNIAX_SERVERXMPPIP", "127.0.0.1");
        setBuildSetting("ChatDomain", ProsodyServer::kDomain);
        setBuildSetting("ChatPort", std::to_string(prosody_->port()));
        setBuildSetting("ChatCAFile", prosody_->caFile());
    }

    void TearDown() override {
        if (app) {
            chat::XMPPCommunicator& communicator = chat::XMPPCommunicator::defaultCommunicator();
            communicator.disconnect();
            waitFor([&] { return !communicator.isConnected(); });
        }
        StartupTest::TearDown();
    }

    // A device token no earlier test used: the chat server keeps its accounts for the whole suite.
    static std::string freshDeviceToken() {
        static std::atomic<int> counter{0};
        return "token-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    }

    bool chatStartPending() const { return app->chatStart().isStartPending(); }
    static std::string stored(const char* key) {
        return platform::stringValue(VornLocalManager::sharedManager().getDataByKey(key));
    }

  private:
    static std::unique_ptr<ProsodyServer> prosody_;
};

std::unique_ptr<ProsodyServer> ChatStartTest::prosody_;

TEST_F(ChatStartTest, TheFirstActivationStartsTheChatTwoSecondsLaterAndTheDeviceRegistersAndLogsIn) {
    start();
    ASSERT_TRUE(platform::RemoteNotifications::shared().deliverDeviceToken(freshDeviceToken()));
    EXPECT_FALSE(stored(chat::kDeviceTokenUUIDKey).empty());
    EXPECT_EQ(chat::ChatAccount::storedPassword(), chat::ChatAccount::buildPassword());

    clock().advance(Duration(1.99));
    EXPECT_TRUE(chatStartPending());
    EXPECT_TRUE(stored(chat::kHasRegisteredKey).empty());
    clock().advance(Duration(0.01));
    // Not connected yet: a retry waits a minute away.
    EXPECT_TRUE(chatStartPending());

    chat::XMPPCommunicator& communicator = chat::XMPPCommunicator::defaultCommunicator();
    ASSERT_TRUE(waitFor([&] { return communicator.isLogin(); }));
    EXPECT_EQ(stored(chat::kHasRegisteredKey), chat::kHasRegisteredKey);
    EXPECT_EQ(communicator.authenticatedUsername(), stored(chat::kDeviceTokenUUIDKey));

    // Connected by the time the retry comes: no further one.
    clock().advance(Duration(60));
    EXPECT_FALSE(chatStartPending());
}

TEST_F(ChatStartTest, EnteringTheBackgroundCancelsThePendingStartAndReturningStartsAgain) {
    start();
    EXPECT_TRUE(chatStartPending());
    platform::Application::shared().enterBackground();
    EXPECT_FALSE(chatStartPending());
    clock().advance(Duration(120));
    EXPECT_FALSE(chatStartPending());

    platform::Application::shared().becomeActive();
    EXPECT_TRUE(chatStartPending());
    chat::XMPPCommunicator& communicator = chat::XMPPCommunicator::defaultCommunicator();
    ASSERT_TRUE(waitFor([&] { return communicator.isConnected(); }));
    platform::Application::shared().enterBackground();
    EXPECT_FALSE(chatStartPending());
}

}  // namespace
}  // namespace vorn::testing
