// The XMPP stream against a hostile server: what the server sends is bounded, a connection that sends too
// much, too deep or what cannot be read is closed with a log line and connected again, and a flood is
// taken a few events at a time.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Chat/XmppStream.h"
#include "Platform/Foundation/RunLoop.h"
#include "apps/vornia-chat-agent/HostileChatServer.h"
#include "tests/Chat/ChatServerTest.h"
#include "tests/Chat/StreamRecorder.h"

namespace vorn::testing {
namespace {

using agent::HostileChatKind;
using agent::HostileChatServer;
using platform::XmppStream;

// Logs in at every connect, as the application does (the server takes any password).
struct LoggingInRecorder : StreamRecorder {
    // The base call comes first so that the connect is counted before the login starts. Because
    // the login is asked for inside the callback, a stream that connects again by itself logs in
    // again without help from the test.
    void streamDidConnect(platform::XmppStream& stream) override {
        StreamRecorder::streamDidConnect(stream);
        EXPECT_TRUE(stream.authenticateWithPassword("any"));
    }
};

// The hostile server presents the certificate and key of the real test server, so the stream
// settings of server() accept it and only the port has to change. TLS therefore succeeds, and a
// disconnect comes from what is sent afterwards.
class XmppStreamHostileTest : public ChatServerTest {
  protected:
    std::unique_ptr<HostileChatServer> serve(HostileChatKind kind) {
        return std::make_unique<HostileChatServer>(std::move(kind),
                                                   HostileChatServer::Sender{ProsodyServer::kDomain},
                                                   server().certificateFile(), server().keyFile());
    }

    // Returns as soon as connecting has begun; login and messages arrive later, while waitFor
    // runs. The recorder is handed over by address, so it must outlive the returned stream, which
    // is why the tests declare it first.
    std::unique_ptr<XmppStream> onlineStream(const HostileChatServer& hostile, LoggingInRecorder& recorder) {
        platform::XmppStreamSettings settings = server().streamSettings();
        settings.port = hostile.port();
        auto stream = std::make_unique<XmppStream>(settings);
        stream->setDelegate(&recorder);
        stream->setMyJid(std::string("device@") + ProsodyServer::kDomain);
        EXPECT_TRUE(stream->connect());
        return stream;
    }

    // Looks through every recorded message, so a damaged one that slipped in earlier would not
    // hide the good one. The callers count the messages separately to catch that.
    static bool showsGoodMessage(const StreamRecorder& recorder) {
        for (const auto& message : recorder.messages) {
            if (message.childText("body") == HostileChatServer::kGoodBody) {
                return true;
            }
        }
        return false;
    }
};

// Each case runs through two connections: the first is spoiled and must be closed with the
// expected reason, the second must bring the good message. The reasons are searched for as parts
// of the text, so the wording around them may change, but the limits quoted in them may not.
TEST_F(XmppStreamHostileTest, ClosesWhatCannotBeTakenLogsWhyAndConnectsAgain) {
    const HostileChatServer::Sender sender{ProsodyServer::kDomain};
    const std::string domain = sender.domain;
    struct Case {
        HostileChatKind kind;
        const char* reason;
    };
    // The named deep-nesting case runs into the byte limit, not the depth limit, so a second,
    // small message is built by hand to reach the depth check alone.
    const Case cases[] = {
        {*HostileChatServer::kindNamed("deep-nesting", sender), "larger than 1048576 bytes"},
        {{"nested past the limit", HostileChatServer::messageFrom(sender, "deep",
                                                                  [] {
                                                                      std::string deep;
                                                                      // Each round adds the 7 characters of one tag pair,
                                                                      // so 300 rounds give 2100 bytes. That is past 256
                                                                      // levels but far below 1048576 bytes, so only the
                                                                      // depth can be the reason for closing.
                                                                      for (int i = 0; i < 300; ++i) {
                                                                          deep = "<a>" + deep + "</a>";
                                                                      }
                                                                      return deep;
                                                                  }())},
         "nested deeper than 256 levels"},
        {{"many attributes",
          [&] {
              std::string attributes;
              // The number keeps the names distinct, since XML forbids repeating an attribute and
              // the message would then count as unreadable. One attribute takes 6 to 10
              // characters, so all 20000 stay under 200000 bytes and the size limit is not what
              // stops them.
              for (int i = 0; i < 20000; ++i) {
                  attributes += " a" + std::to_string(i) + "=''";
              }
              return "<message type='chat' from='listener@" + domain + "'" + attributes +
                     "><body>x</body></message>";
          }()},
         "more than 64 attributes"},
        {*HostileChatServer::kindNamed("endless-body", sender), "larger than 1048576 bytes"},
        {*HostileChatServer::kindNamed("bad-utf8", sender), "XML that cannot be read"},
        {*HostileChatServer::kindNamed("control-character", sender), "XML that cannot be read"},
        {*HostileChatServer::kindNamed("lone-surrogate", sender), "XML that cannot be read"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kind.name);
        const auto hostile = serve(test.kind);
        LoggingInRecorder recorder;
        ::testing::internal::CaptureStderr();
        auto stream = onlineStream(*hostile, recorder);
        // The outcome is kept in a variable and checked only after the capture has ended. An
        // ASSERT here would leave the test with stderr still captured, and the log could not be
        // shown with the failure.
        const bool closed = waitFor([&] { return recorder.disconnects == 1; });
        // Moves the test clock over the reconnect delay instead of waiting for it. It has to
        // follow the wait above, since the delay matters only once the connection is closed.
        clock().advance(XmppStream::kDefaultReconnectDelay);
        const bool reconnected = waitFor([&] { return showsGoodMessage(recorder); });
        // The stream goes before the capture is read, so that whatever it logs while ending stays
        // inside this case's capture.
        stream.reset();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(closed);
        EXPECT_NE(recorder.lastDisconnectReason.find(test.reason), std::string::npos)
            << recorder.lastDisconnectReason;
        EXPECT_NE(log.find(std::string("xmpp: the server sent ")), std::string::npos) << log;
        EXPECT_NE(log.find("; the connection is closed"), std::string::npos) << log;
        EXPECT_TRUE(reconnected) << log;
        // One connection for the damage and one for the good message; a third would mean that the
        // stream had dropped the good connection too.
        EXPECT_EQ(hostile->connectionsServed(), 2);
        EXPECT_EQ(recorder.messages.size(), 1u);  // nothing of the damaged connection got through
    }
}

TEST_F(XmppStreamHostileTest, AFloodIsTakenAFewMessagesAtEachTurnOfTheRunLoop) {
    const auto hostile = serve(*HostileChatServer::kindNamed("flood", {ProsodyServer::kDomain}));
    // A slow screen: the first message holds the loop a while, and the flood piles up meanwhile.
    struct SlowRecorder : LoggingInRecorder {
        // The list is still empty only for the first message, because the base call that records
        // it comes after the sleep. Later messages are recorded without delay.
        void streamDidReceiveMessage(platform::XmppStream& stream,
                                     const platform::XmppElement& message) override {
            if (messages.empty()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            LoggingInRecorder::streamDidReceiveMessage(stream, message);
        }
    } recorder;
    auto stream = onlineStream(*hostile, recorder);
    // A task that goes again at every turn, noting how many messages came since its last run.
    std::size_t mostInOneTurn = 0;
    std::size_t seen = 0;
    bool watching = true;
    std::function<void()> watch = [&] {
        // The growth since the last run is what one turn delivered: with 40 seen before and 50
        // recorded now, that turn took 10. Only the largest growth is kept, so a single oversized
        // turn is enough to fail the test.
        mostInOneTurn = std::max(mostInOneTurn, recorder.messages.size() - seen);
        seen = recorder.messages.size();
        if (watching) {
            platform::RunLoop::main().post(watch);
        }
    };
    platform::RunLoop::main().post(watch);
    // Waiting for this many messages gives the limit below something to hold against; with only a
    // handful received it would be met without any flood.
    ASSERT_TRUE(waitFor([&] { return recorder.messages.size() >= 3000; }));
    watching = false;
    EXPECT_LE(mostInOneTurn, XmppStream::kEventsPerTurn);
    stream.reset();  // ends at once, the flood still coming
}

}  // namespace
}  // namespace vorn::testing
