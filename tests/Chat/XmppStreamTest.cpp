// The XMPP stream against a real server: TLS with a verified certificate, in-band registration,
// password login, and stanzas both ways.
#include <gtest/gtest.h>

#include "Platform/Chat/XmppStream.h"
#include "tests/Chat/ChatServerTest.h"
#include "tests/Chat/StreamRecorder.h"

namespace vorn::testing {
namespace {

using platform::XmppElement;
using platform::XmppStream;

class XmppStreamTest : public ChatServerTest {
  protected:
    // A stream of a fresh account, registered and logged in.
    std::unique_ptr<XmppStream> onlineStream(StreamRecorder& recorder, const std::string& user) {
        // Each step waits for its answer in the recorder before the next begins, because
        // registration needs an open connection and the login needs the account. The waits compare
        // the counters with exactly 1, so every call needs a recorder that has not been used
        // before.
        auto stream = std::make_unique<XmppStream>(server().streamSettings());
        stream->setDelegate(&recorder);
        stream->setMyJid(user + "@" + ProsodyServer::kDomain);
        EXPECT_TRUE(stream->connect());
        EXPECT_TRUE(waitFor([&] { return recorder.connects == 1; }));
        EXPECT_TRUE(stream->registerWithPassword("secret-1"));
        EXPECT_TRUE(waitFor([&] { return recorder.registrations == 1; }));
        EXPECT_TRUE(stream->authenticateWithPassword("secret-1"));
        EXPECT_TRUE(waitFor([&] { return recorder.authentications == 1; }));
        stream->sendElement(XmppElement("presence"));  // available: messages to the bare address reach it
        EXPECT_TRUE(waitFor([&] { return !recorder.presences.empty(); }));  // the server echoes it
        return stream;
    }
};

TEST_F(XmppStreamTest, RegistersLogsInAndExchangesMessages) {
    StreamRecorder aliceEvents;
    StreamRecorder bobEvents;
    const std::string alice = uniqueUserName("alice");
    const std::string bob = uniqueUserName("bob");
    // The recorders are declared before the streams, so at the end of the test the streams are
    // destroyed first and never hold the address of a recorder that is gone.
    auto aliceStream = onlineStream(aliceEvents, alice);
    auto bobStream = onlineStream(bobEvents, bob);
    ASSERT_TRUE(aliceStream->isAuthenticated());
    ASSERT_TRUE(bobStream->isConnected());

    XmppElement message("message");
    message.setAttribute("type", "chat").setAttribute("to", bob + "@" + ProsodyServer::kDomain);
    // The angle brackets and the ampersand have a meaning in XML, so the text arrives unchanged
    // only if it is escaped on sending and unescaped on reading.
    message.addChild(XmppElement("body").setText("hello <bob> & co"));
    aliceStream->sendElement(message);

    ASSERT_TRUE(waitFor([&] { return !bobEvents.messages.empty(); }));
    const XmppElement& received = bobEvents.messages.front();
    EXPECT_EQ(received.childText("body"), "hello <bob> & co");
    // A message arrives with the sender's full address, which has a resource after a slash, as in
    // name@domain/resource. The resource is cut off before comparing because the test does not
    // choose it.
    EXPECT_EQ(platform::bareJid(received.attribute("from")), alice + "@" + ProsodyServer::kDomain);
}

TEST_F(XmppStreamTest, AWrongPasswordFailsAndLeavesTheStreamOpen) {
    StreamRecorder events;
    const std::string user = uniqueUserName("carol");
    onlineStream(events, user);  // registers the account, then goes away

    StreamRecorder second;
    XmppStream stream(server().streamSettings());
    stream.setDelegate(&second);
    stream.setMyJid(user + "@" + ProsodyServer::kDomain);
    ASSERT_TRUE(stream.connect());
    ASSERT_TRUE(waitFor([&] { return second.connects == 1; }));
    // A true result only says that the request could be made. The server's refusal comes later
    // through the delegate, and the stream stays open for the attempts below.
    EXPECT_TRUE(stream.registerWithPassword("another"));
    ASSERT_TRUE(waitFor([&] { return second.registrationFailures == 1; }));  // the name is taken

    EXPECT_TRUE(stream.authenticateWithPassword("wrong"));
    ASSERT_TRUE(waitFor([&] { return second.authenticationFailures == 1; }));
    EXPECT_TRUE(stream.isConnected());
    EXPECT_FALSE(stream.isAuthenticated());

    // The same connection is used again without a new connect. That the first password still works
    // also shows that the refused registration did not replace it.
    EXPECT_TRUE(stream.authenticateWithPassword("secret-1"));
    ASSERT_TRUE(waitFor([&] { return second.authentications == 1; }));
}

TEST_F(XmppStreamTest, RefusesACertificateItCannotVerify) {
    struct Case {
        const char* what;
        std::string domain;
        std::string caFile;
    };
    // Each case changes one thing only: the first keeps the server's CA file and asks for another
    // domain, the second keeps the domain and swaps the CA file. Leaving out either the name check
    // or the issuer check would let one of them through.
    const Case cases[] = {
        {"certificate for another name", ProsodyServer::kImpostorDomain, server().caFile()},
        {"certificate of an untrusted CA", ProsodyServer::kDomain, server().strangerCaFile()},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        auto settings = server().streamSettings(testCase.domain);
        settings.caFile = testCase.caFile;
        StreamRecorder events;
        XmppStream stream(settings);
        stream.setDelegate(&events);
        // Connecting starts well even here, since the certificate is seen only during the
        // handshake. The refusal then shows as a disconnect, and the delegate must not have been
        // told of a connect before it.
        ASSERT_TRUE(stream.connect());
        ASSERT_TRUE(waitFor([&] { return events.disconnects == 1; }));
        EXPECT_EQ(events.connects, 0);
        EXPECT_NE(events.lastDisconnectReason.find("certificate"), std::string::npos)
            << events.lastDisconnectReason;
        // After a refusal the stream must turn the request down at once, so that no password
        // leaves for a server that was not verified.
        EXPECT_FALSE(stream.registerWithPassword("never sent"));
    }
}

}  // namespace
}  // namespace vorn::testing
