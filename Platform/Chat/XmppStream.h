// An XMPP client stream to one host and port with its own address. Connecting negotiates TLS (always;
// the server's certificate must chain to a trusted certificate and name the chat domain); then the
// account can be registered in band or logged in with its password. Every event reaches the delegate
// on the main run loop. When a negotiated stream is lost by accident, the stream connects again on its
// own after a delay, and keeps trying until it is connected or told to disconnect; a connection closed
// for what its server sent (StropheSession.h) counts as such a loss. The stream goes over
// the device's network: while that cannot be reached (`Reachability`), a connect fails at once.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "Platform/Chat/StropheSession.h"
#include "Platform/Chat/XmppElement.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn::platform {

class XmppStream;

// Every callback is optional and arrives on the main run loop.
class XmppStreamDelegate {
  public:
    virtual ~XmppStreamDelegate() = default;
    virtual void streamDidConnect(XmppStream& /*stream*/) {}
    virtual void streamDidDisconnect(XmppStream& /*stream*/, const std::string& /*reason*/) {}
    virtual void streamDidAuthenticate(XmppStream& /*stream*/) {}
    virtual void streamDidNotAuthenticate(XmppStream& /*stream*/, const XmppElement& /*failure*/) {}
    virtual void streamDidRegister(XmppStream& /*stream*/) {}
    virtual void streamDidNotRegister(XmppStream& /*stream*/, const XmppElement& /*error*/) {}
    virtual void streamDidReceiveMessage(XmppStream& /*stream*/, const XmppElement& /*message*/) {}
    virtual void streamDidReceivePresence(XmppStream& /*stream*/, const XmppElement& /*presence*/) {}
    virtual void streamDidReceiveIq(XmppStream& /*stream*/, const XmppElement& /*iq*/) {}
    virtual void streamDidReceiveError(XmppStream& /*stream*/, const XmppElement& /*error*/) {}
};

class XmppStream {
  public:
    static constexpr Duration kDefaultReconnectDelay = Duration(2.0);
    static constexpr const char* kNetworkUnreachable = "the network cannot be reached";
    // The events one turn of the main run loop takes from the stream, and the time after which it takes
    // no more (at least one is taken); the rest wait for later turns.
    static constexpr std::size_t kEventsPerTurn = 16;
    static constexpr std::chrono::milliseconds kTurnBudget{20};

    explicit XmppStream(XmppStreamSettings settings);
    ~XmppStream();
    XmppStream(const XmppStream&) = delete;
    XmppStream& operator=(const XmppStream&) = delete;

    // Not owned: the owner clears it before it goes away.
    void setDelegate(XmppStreamDelegate* delegate) { delegate_ = delegate; }
    const XmppStreamSettings& settings() const { return settings_; }

    void setMyJid(std::string jid) { myJid_ = std::move(jid); }
    const std::string& myJid() const { return myJid_; }

    // Starts connecting; false when the stream is not disconnected, the settings name no server or the
    // device's network cannot be reached, and `connectError` then says which.
    bool connect();
    const std::string& connectError() const { return connectError_; }
    // Closes the stream; no automatic reconnection follows.
    void disconnect();

    bool isConnected() const { return socketConnected_; }  // the TCP socket, negotiated or not
    bool isDisconnected() const { return !connecting_ && !socketConnected_; }
    bool isAuthenticated() const { return authenticated_; }

    // Both need a connected stream that is not logged in; they use the user name of `myJid`. False
    // when the request could not be started.
    bool authenticateWithPassword(std::string password);
    bool registerWithPassword(std::string password);

    // Sends a stanza of a logged-in stream; anything else is dropped with a log line.
    void sendElement(XmppElement element);

    void setAutoReconnect(bool enabled) { autoReconnect_ = enabled; }
    void setReconnectDelay(Duration delay) { reconnectDelay_ = delay; }

  private:
    struct Liveness {
        XmppStream* stream;
    };

    bool startConnecting();
    void deliver(const StreamEvent& event);
    void handleDisconnection(const std::string& reason);
    std::string userName() const;

    XmppStreamSettings settings_;
    XmppStreamDelegate* delegate_ = nullptr;
    std::string myJid_;
    std::string connectError_;
    bool connecting_ = false;
    bool socketConnected_ = false;
    bool negotiated_ = false;
    bool authenticated_ = false;
    bool disconnectRequested_ = false;
    bool reconnecting_ = false;  // a negotiated stream was lost and is being brought back
    bool autoReconnect_ = true;
    Duration reconnectDelay_ = kDefaultReconnectDelay;
    // Takes the session's events on the main run loop, kEventsPerTurn at each turn.
    class EventSource : public RunLoopSource {
      public:
        explicit EventSource(XmppStream& stream) : stream_(stream) {}
        void addDescriptors(std::vector<pollfd>& /*descriptors*/) const override {}
        std::optional<RealTime> deadline() const override;
        bool dispatch(std::span<const pollfd> descriptors) override;

      private:
        XmppStream& stream_;
    };

    std::shared_ptr<Liveness> liveness_;
    EventSource events_;
    std::unique_ptr<StropheSession> session_;  // last: its thread reports into everything above
};

}  // namespace vorn::platform
