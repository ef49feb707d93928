// The chat connection against prosody, driven the way the application delegate drives it; a second
// client plays the service's agent ("listener").
#include <gtest/gtest.h>

#include "Classes/Modules/Chat/ChatAccount.h"
#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Modules/Chat/XMPPCommunicator.h"
#include "Classes/Modules/Chat/XMPPMessageService.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/Reachability.h"
#include "tests/Chat/ChatServerTest.h"
#include "tests/Chat/StreamRecorder.h"

namespace vorn::chat {
namespace {

using platform::Dictionary;
using platform::XmppStream;

// Runs an XMPPCommunicator against the test server and checks what reaches its delegate, the
// message store, the alerts and the local notifications. ShellStandIn moves the connection on: a
// connect leads to registering or logging in, a login to going online, and a received record is
// posted for the store. The registered flag in the user defaults carries over from one
// communicator to the next. Tests start an action, wait with waitFor for its last visible effect,
// and only then check the rest.
constexpr const char* kPassword = "0123456789";

// The account logic of the application delegate: register once, then log in; hand records to the store.
struct ShellStandIn : XMPPCommunicatorDelegate {
    std::string userName;
    int logins = 0;
    int registrations = 0;
    std::vector<Dictionary> records;

    void didConnect(XMPPCommunicator& communicator, bool connected,
                    const std::optional<std::string>&) override {
        if (!connected) {
            return;
        }
        // The flag in the user defaults decides, not this object, so a later communicator of the
        // same test logs in without registering.
        if (platform::UserDefaults::standardUserDefaults().stringForKey(kHasRegisteredKey).empty()) {
            communicator.doRegister(userName, kPassword);
        } else {
            communicator.doLogin(userName, kPassword);
        }
    }
    void didRegister(XMPPCommunicator& communicator, bool ok, const std::optional<std::string>&) override {
        registrations += ok ? 1 : 0;
        if (ok) {
            // The key doubles as the value: didConnect only asks whether the text is empty.
            platform::UserDefaults::standardUserDefaults().setString(kHasRegisteredKey, kHasRegisteredKey);
        }
        // The login is tried after a refused registration too, as when the account already exists;
        // the flag then stays unset and the next connect registers again.
        communicator.doLogin(userName, kPassword);
    }
    void didLogin(XMPPCommunicator& communicator, bool ok, const std::optional<std::string>&) override {
        logins += ok ? 1 : 0;
        if (ok) {
            communicator.goOnline();
        }
    }
    void didReceiveMessage(XMPPCommunicator&, const Dictionary& record) override {
        // Kept before the post, so once the store announces a message, records already holds it.
        // The exchange test waits for the announcement and then reads records without a further
        // wait.
        records.push_back(record);
        platform::NotificationCenter::defaultCenter().post(kDidReceiveXMPPMessage, record);
    }
};

struct NotificationLog : LocalNotificationSink {
    std::vector<LocalNotification> shown;
    void presentLocalNotificationNow(const LocalNotification& notification) override {
        shown.push_back(notification);
    }
};

class XMPPCommunicatorTest : public testing::ChatServerTest {
  protected:
    void SetUp() override {
        ChatServerTest::SetUp();
        XMPPMessageService::initService();
        // A new name per test lets the first registration succeed even where the server still
        // knows accounts of earlier tests.
        shell_->userName = uniqueUserName("device");
    }
    void TearDown() override {
        // The reachability object is shared by the whole process, so a status set by one test
        // would otherwise carry over into the next.
        platform::Reachability::shared().reset();
        ChatServerTest::TearDown();
    }

    // Returns while the connection is still being made; callers wait for isLogin. The user name
    // must be set before, as the shell registers and logs in with it.
    std::unique_ptr<XMPPCommunicator> startCommunicator() {
        auto communicator = std::make_unique<XMPPCommunicator>(server().streamSettings(), hooks());
        communicator->setCommunicatorDelegate(shell_);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(communicator->forceToConnect());
        return communicator;
    }

    ChatApplicationHooks hooks() {
        // The hook reads active_ at each call, so a test can move to the background after the
        // communicator was made. It captures the fixture, which outlives the communicators because
        // they are locals of the test bodies.
        return {[this] { return active_; }, notifications_,
                [this](const std::string& title, const std::string& message, const std::string& button) {
                    alerts_.push_back({title, message, button});
                }};
    }

    // An online client of another account.
    std::unique_ptr<XmppStream> onlinePeer(testing::StreamRecorder& events, const std::string& user) {
        auto stream = std::make_unique<XmppStream>(server().streamSettings());
        // The stream gets a plain pointer to the recorder, so callers declare the recorder first
        // and it is destroyed after the stream.
        stream->setDelegate(&events);
        stream->setMyJid(user + "@" + testing::ProsodyServer::kDomain);
        stream->connect();
        // The waits compare with exactly 1, so every call needs a new recorder.
        EXPECT_TRUE(waitFor([&] { return events.connects == 1; }));
        stream->registerWithPassword("agent-pass");  // fails harmlessly when the account exists
        // Either answer ends the wait: 1 + 0 for a new account, 0 + 1 for one that exists.
        EXPECT_TRUE(waitFor([&] { return events.registrations + events.registrationFailures == 1; }));
        stream->authenticateWithPassword("agent-pass");
        EXPECT_TRUE(waitFor([&] { return events.authentications == 1; }));
        stream->sendElement(platform::XmppElement("presence"));
        // A server sends a client's first presence back to that client too, so its arrival shows
        // that the account is online and can be sent messages.
        EXPECT_TRUE(waitFor([&] { return !events.presences.empty(); }));
        return stream;
    }

    platform::XmppElement chatTo(const std::string& user, const std::string& body) const {
        platform::XmppElement message("message");
        // No sender is set: the server stamps it from the stream that sends, so the same element
        // can come from the agent or from a stranger.
        message.setAttribute("type", "chat").setAttribute("to", user + "@" + testing::ProsodyServer::kDomain);
        message.addChild(platform::XmppElement("body").setText(body));
        platform::XmppElement properties("properties", kMessagePropertiesNs);
        platform::XmppElement property("property");
        property.addChild(platform::XmppElement("name").setText("customizeTabId"));
        property.addChild(platform::XmppElement("value").setText("41"));
        properties.addChild(property);
        message.addChild(properties);
        return message;
    }

    // Shared by all communicators of a test, so its counts run on from one to the next.
    std::shared_ptr<ShellStandIn> shell_ = std::make_shared<ShellStandIn>();
    std::shared_ptr<NotificationLog> notifications_ = std::make_shared<NotificationLog>();
    bool active_ = true;
    std::vector<std::vector<std::string>> alerts_;  // title, message, button
};

// The second start finds the flag the first one left: registrations stays at 1 while logins goes
// from 1 to 2.
TEST_F(XMPPCommunicatorTest, AFreshDeviceRegistersThenASecondStartLogsInDirectly) {
    auto first = startCommunicator();
    EXPECT_FALSE(first->authenticatedUsername().size());
    ASSERT_TRUE(waitFor([&] { return first->isLogin(); }));
    EXPECT_EQ(shell_->registrations, 1);
    EXPECT_TRUE(first->isXmppConnected());
    EXPECT_EQ(first->authenticatedUsername(), shell_->userName);
    // Ends the first communicator before the second starts for the same account, so only the user
    // defaults link the two.
    first.reset();

    auto second = startCommunicator();
    ASSERT_TRUE(waitFor([&] { return second->isLogin(); }));
    EXPECT_EQ(shell_->registrations, 1);
    EXPECT_EQ(shell_->logins, 2);
    EXPECT_TRUE(second->connect());  // already connected: nothing happens
}

TEST_F(XMPPCommunicatorTest, ExchangesMessagesWithTheAgentOnly) {
    testing::StreamRecorder agentEvents;
    auto agent = onlinePeer(agentEvents, XMPPCommunicator::kAgentUserName);
    auto communicator = startCommunicator();
    ASSERT_TRUE(waitFor([&] { return communicator->isLogin(); }));
    ASSERT_TRUE(waitFor([&] { return !agentEvents.presences.empty(); }));

    communicator->sendOutMessage({{"to", "listener"},
                                  {"body", "where is my order?"},
                                  {"appID", "p1"},
                                  {"token", "tok_p1"},
                                  {"customizetabid", "41"},
                                  {"senddate", "2024-01-01"}});
    ASSERT_TRUE(waitFor([&] { return !agentEvents.messages.empty(); }));
    // Refers into the recorder's vector, which may move its elements when it grows, so it is used
    // only before the next wait.
    const auto& sent = agentEvents.messages.front();
    EXPECT_EQ(sent.childText("body"), "where is my order?");
    // The server stamps the full address, resource included, so it is cut to user@domain before
    // comparing.
    EXPECT_EQ(platform::bareJid(sent.attribute("from")),
              shell_->userName + "@" + testing::ProsodyServer::kDomain);
    const auto* properties = sent.child("properties", kMessagePropertiesNs);
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->children().size(), 8u);
    // The position counts: the token is expected as the second property, so reordering them in the
    // sender fails here.
    EXPECT_EQ(properties->children()[1].childText("value"), "tok_p1");

    int stored = 0;
    platform::NotificationObservations observations;
    // Counts only announcements without an object; one that carried an object would add 0 and the
    // wait below would fail.
    observations.observe(kReceiveOneToOneChatMessage,
                         [&](const auto& note) { stored += note.object.has_value() ? 0 : 1; });
    auto& store = XMPPMessageService::sharedService();
    // Recent messages are read for the current tab, so this must equal the 41 that chatTo writes
    // into its property.
    store.setCurrentTabID("41");

    testing::StreamRecorder strangerEvents;
    auto stranger = onlinePeer(strangerEvents, uniqueUserName("stranger"));
    // The stranger writes first, giving its message time to arrive before the agent's is checked.
    // Two streams have no fixed order between them, so the records are counted again after the
    // agent's second message.
    stranger->sendElement(chatTo(shell_->userName, "let me in"));
    agent->sendElement(chatTo(shell_->userName, "on its way"));
    ASSERT_TRUE(waitFor([&] { return stored == 1; }));
    ASSERT_EQ(shell_->records.size(), 1u);  // the agent's only
    EXPECT_EQ(shell_->records[0]["from"], "listener");
    EXPECT_EQ(shell_->records[0]["tabID"], "41");
    // The limit lies above the one row expected, so a wrongly stored second row would show.
    const auto rows = store.loadRecentMessages(10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["body"], "on its way");
    EXPECT_TRUE(notifications_->shown.empty());

    active_ = false;  // in the background: announced and still stored
    agent->sendElement(chatTo(shell_->userName, "delivered"));
    ASSERT_TRUE(waitFor([&] { return stored == 2; }));
    ASSERT_EQ(notifications_->shown.size(), 1u);
    EXPECT_NE(notifications_->shown[0].alertBody.find("listener"), std::string::npos);
    EXPECT_NE(notifications_->shown[0].alertBody.find("delivered"), std::string::npos);
    EXPECT_EQ(store.loadRecentMessages(10).size(), 2u);
    EXPECT_EQ(shell_->records.size(), 2u);  // the stranger's, sent long before, never came through
}

TEST_F(XMPPCommunicatorTest, AContactRequestIsShownByNameAndLeftUnanswered) {
    auto communicator = startCommunicator();
    ASSERT_TRUE(waitFor([&] { return communicator->isLogin(); }));
    const std::string named = uniqueUserName("named");
    const std::string namedAddress = named + "@" + testing::ProsodyServer::kDomain;
    // The device's own roster names one contact; the service pushes the change back.
    platform::XmppElement rosterSet("iq");
    rosterSet.setAttribute("type", "set").setAttribute("id", "name-1");
    platform::XmppElement query("query", ChatRoster::kRosterNs);
    query.addChild(
        platform::XmppElement("item").setAttribute("jid", namedAddress).setAttribute("name", "Tea Lover"));
    // Sent on the communicator's own stream, because a roster change applies to the account that
    // sends it.
    communicator->xmppStream().sendElement(rosterSet.addChild(query));
    // The name must be in the roster before the request comes, or the alert would have no name to
    // show.
    ASSERT_TRUE(waitFor([&] { return communicator->roster().displayName(namedAddress) == "Tea Lover"; }));

    testing::StreamRecorder namedEvents;
    auto namedPeer = onlinePeer(namedEvents, named);
    platform::XmppElement request("presence");
    // Carries no sender, so the stranger below can send this same element as its own request.
    request.setAttribute("type", "subscribe")
        .setAttribute("to", shell_->userName + "@" + testing::ProsodyServer::kDomain);
    namedPeer->sendElement(request);
    ASSERT_TRUE(waitFor([&] { return !alerts_.empty(); }));
    // A contact with a name is shown as name and address; the stranger further down, who has none,
    // by address alone.
    EXPECT_EQ(alerts_[0],
              (std::vector<std::string>{"Tea Lover", "Buddy request from Tea Lover <" + namedAddress + ">",
                                        "Not implemented"}));

    active_ = false;  // in the background the request is a local notification
    testing::StreamRecorder strangerEvents;
    const std::string stranger = uniqueUserName("stranger");
    auto strangerPeer = onlinePeer(strangerEvents, stranger);
    strangerPeer->sendElement(request);
    ASSERT_TRUE(waitFor([&] { return !notifications_->shown.empty(); }));
    EXPECT_EQ(notifications_->shown[0].alertBody,
              "Buddy request from " + stranger + "@" + testing::ProsodyServer::kDomain);
    EXPECT_EQ(notifications_->shown[0].alertAction, "Not implemented");
    // Still the one alert from the foreground: the second request became a notification instead.
    EXPECT_EQ(alerts_.size(), 1u);
}

TEST_F(XMPPCommunicatorTest, TheNetworksLossDisconnectsAndItsReturnConnectsAgain) {
    auto& reachability = platform::Reachability::shared();
    auto communicator = startCommunicator();
    ASSERT_TRUE(waitFor([&] { return communicator->isLogin(); }));

    // Only the reported status changes; the server keeps running, so the disconnect comes from the
    // communicator's reaction to it.
    reachability.setStatus(platform::Reachability::Status::NotReachable);
    ASSERT_TRUE(waitFor([&] { return !communicator->isXmppConnected(); }));
    EXPECT_FALSE(communicator->isLogin());
    // While it is off, a connect fails at once as one the device cannot reach, and nothing starts.
    EXPECT_FALSE(communicator->forceToConnect());
    EXPECT_FALSE(communicator->connect());
    // Two attempts but one alert: connect reports its failure, forceToConnect fails silently.
    EXPECT_EQ(
        alerts_,
        (std::vector<std::vector<std::string>>{{"Error connecting", "the network cannot be reached", "Ok"}}));
    EXPECT_TRUE(communicator->xmppStream().isDisconnected());

    // No connect is called here; the change of status alone has to bring the login back, which
    // makes logins 2.
    reachability.setStatus(platform::Reachability::Status::ReachableViaWWAN);
    ASSERT_TRUE(waitFor([&] { return communicator->isLogin(); }));  // as "anonymous", then the account
    EXPECT_EQ(shell_->logins, 2);
}

TEST_F(XMPPCommunicatorTest, AConnectThatCannotStartShowsTheErrorsOwnDescription) {
    struct Case {
        platform::XmppStreamSettings settings;
        std::string description;
    };
    // Each case spoils one setting: the first has a port but an empty domain, the second a domain
    // but port 0.
    const std::vector<Case> cases = {{{"127.0.0.1", 5222, "", ""}, "no chat domain is configured"},
                                     {{"127.0.0.1", 0, "chat.example", ""}, "no chat port is configured"}};
    for (const auto& [settings, description] : cases) {
        SCOPED_TRACE(description);
        // The alerts belong to the fixture, so without this the second case would find 2 entries
        // where it expects 1.
        alerts_.clear();
        XMPPCommunicator communicator(settings, hooks());
        EXPECT_FALSE(communicator.connect());
        EXPECT_EQ(alerts_, (std::vector<std::vector<std::string>>{{"Error connecting", description, "Ok"}}));
        EXPECT_FALSE(communicator.forceToConnect());  // silent
        EXPECT_EQ(alerts_.size(), 1u);
    }
}

}  // namespace
}  // namespace vorn::chat
