/*
 * Starts the application against a local chat server and follows the delayed start of the chat:
 * the first login, cancelling in the background, an answer that cannot be stored at once, and a
 * network that is off. Two kinds of time are at work: clock().advance() moves the start and retry
 * timers, while waitFor() waits for the real exchange with the server. The server and the
 * communicator outlive a single test, so TearDown closes the connection and the tests that log in
 * use a new device token.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "Classes/Modules/Chat/ChatAccount.h"
#include "Classes/Modules/Chat/XMPPCommunicator.h"
#include "Classes/Modules/Chat/XMPPMessageService.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Net/Reachability.h"
#include "tests/Chat/ProsodyServer.h"
#include "tests/Startup/StartupFixture.h"
#include "tests/Support/RefusedWrites.h"

namespace vorn::testing {
namespace {

using platform::Duration;

// One chat server for the whole suite: the application's chat connection is made once per process.
class ChatStartTest : public StartupTest {
  protected:
    // The server has to run before the first SetUp, which asks it for its port and certificate
    // file.
    static void SetUpTestSuite() { prosody_ = std::make_unique<ProsodyServer>(); }
    static void TearDownTestSuite() { prosody_.reset(); }

    void SetUp() override {
        StartupTest::SetUp();
        auto tabs = plainTabs();
        // The message test below sends its answer to this same id, "1004".
        tabs.push_back({"Online-Chat", "1004", "客服"});
        describe(tabs, false);
        setBuildSetting("XVORNIAX_SERVERXMPPIP", "127.0.0.1");
        setBuildSetting("ChatDomain", ProsodyServer::kDomain);
        setBuildSetting("ChatPort", std::to_string(prosody_->port()));
        setBuildSetting("ChatCAFile", prosody_->caFile());
    }

    void TearDown() override {
        // Done whichever way the test ended, so a network switched off by one test does not stay
        // off for the next.
        platform::Reachability::shared().reset();
        // A test that never got as far as start() has no application and no connection to close.
        if (app) {
            chat::XMPPCommunicator& communicator = chat::XMPPCommunicator::defaultCommunicator();
            communicator.disconnect();
            // The connection may close some time after the request, so the wait keeps the base
            // class from taking things down while it is still open.
            waitFor([&] { return !communicator.isConnected(); });
        }
        StartupTest::TearDown();
    }

    // A device token no earlier test used: the chat server keeps its accounts for the whole suite.
    static std::string freshDeviceToken() {
        static std::atomic<int> counter{0};
        // The process id keeps separate runs apart and the counter keeps the tests of one run
        // apart, for example "token-4711-1" and "token-4711-2".
        return "token-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    }

    // True for the first start and for a retry alike, so it can stay true after the two seconds
    // have passed.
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
    // Has to arrive before the clock reaches the start, as it stores the user name under which the
    // chat logs in below.
    ASSERT_TRUE(platform::RemoteNotifications::shared().deliverDeviceToken(freshDeviceToken()));
    EXPECT_FALSE(stored(chat::kDeviceTokenUUIDKey).empty());
    EXPECT_EQ(chat::ChatAccount::storedPassword(), chat::ChatAccount::buildPassword());

    // 1.99 and then 0.01 seconds bracket the delay: nothing is registered just before the two
    // seconds are full.
    clock().advance(Duration(1.99));
    EXPECT_TRUE(chatStartPending());
    EXPECT_TRUE(stored(chat::kHasRegisteredKey).empty());
    clock().advance(Duration(0.01));
    // Not connected yet: a retry waits a minute away.
    EXPECT_TRUE(chatStartPending());

    chat::XMPPCommunicator& communicator = chat::XMPPCommunicator::defaultCommunicator();
    ASSERT_TRUE(waitFor([&] { return communicator.isLogin(); }));
    // The mark for a finished registration is the key's own text, not a word such as "true".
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
    // Long enough for both the two-second start and a one-minute retry, so a timer that had
    // survived the cancelling would show up.
    clock().advance(Duration(120));
    EXPECT_FALSE(chatStartPending());

    platform::Application::shared().becomeActive();
    EXPECT_TRUE(chatStartPending());
    chat::XMPPCommunicator& communicator = chat::XMPPCommunicator::defaultCommunicator();
    // Only the connection is awaited, not a login, because this test delivers no device token.
    ASSERT_TRUE(waitFor([&] { return communicator.isConnected(); }));
    platform::Application::shared().enterBackground();
    EXPECT_FALSE(chatStartPending());
}

// An agent's answer that comes while the disk takes no write is held, and the end of the run stores it once
// the disk takes writes again.
TEST_F(ChatStartTest, AnAnswerThatCannotBeStoredIsStoredByTheEndOfTheRun) {
    start();
    const std::string table(chat::XMPPMessageService::kTable);
    refuseWritesTo(DB::databasePath(), table);
    // The handler is called directly, so no agent has to answer through the server and the refused
    // write is the only obstacle.
    app->chatStart().didReceiveMessage(chat::XMPPCommunicator::defaultCommunicator(),
                                       {{"tabID", "1004"}, {"customizetabid", "1004"}, {"body", "您好"}});
    EXPECT_EQ(chat::XMPPMessageService::sharedService().heldMessageCount(), 1u);

    // Must come before terminate(), which makes the last attempt to store what is held.
    allowWritesTo(DB::databasePath(), table);
    platform::Application::shared().terminate();
    // Reads through a connection of its own, so the row is shown to be in the database file and
    // not just in the service's memory.
    platform::Database later(DB::databasePath());
    ASSERT_TRUE(later.open());
    const auto rows = later.executeQueryRows("SELECT zbody FROM ZCHATMESSAGE");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(platform::stringForKey(rows[0], "zbody"), "您好");
}

// While the device's network is off, neither the start nor its retries connect the chat; its return does.
TEST_F(ChatStartTest, WhileTheNetworkIsOffTheStartAndItsRetriesDoNotConnect) {
    start();
    ASSERT_TRUE(platform::RemoteNotifications::shared().deliverDeviceToken(freshDeviceToken()));
    auto& reachability = platform::Reachability::shared();
    // Switched off before the clock moves, so the very first attempt already finds no network.
    reachability.setStatus(platform::Reachability::Status::NotReachable);
    chat::XMPPCommunicator& communicator = chat::XMPPCommunicator::defaultCommunicator();
    // Two seconds reach the start and each further 60 a retry. A start still pending after each
    // step shows that an attempt without a network sets up the next one.
    for (const double seconds : {2.0, 60.0, 60.0}) {
        clock().advance(Duration(seconds));
        EXPECT_TRUE(communicator.xmppStream().isDisconnected());
        EXPECT_TRUE(chatStartPending());
    }
    reachability.setStatus(platform::Reachability::Status::ReachableViaWiFi);
    ASSERT_TRUE(waitFor([&] { return communicator.isLogin(); }));
}

}  // namespace
}  // namespace vorn::testing
