// The XMPP library's side of the stream. It lives on a thread of its own that runs the library's event
// loop; the main thread hands it commands, and it reports every event through `EventSink`, which posts it
// to the main run loop. The library is used in raw mode so that the stream can be negotiated step by
// step: STARTTLS with the certificate checked against the chat domain, then in-band registration or
// SASL authentication on the encrypted stream, then resource binding.
#pragma once

#include <strophe.h>

#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Chat/StreamEvent.h"
#include "Platform/Chat/XmppElement.h"

namespace vorn::platform {

struct XmppStreamSettings {
    std::string host;  // where to connect; the chat domain when empty
    unsigned short port = 5222;
    std::string domain;  // the service's own domain: addresses end in it and its certificate names it
    std::string caFile;  // the certificates to trust; the system's when empty
};

class StropheSession {
  public:
    using EventSink = std::function<void(StreamEvent)>;

    explicit StropheSession(EventSink sink);
    ~StropheSession();
    StropheSession(const StropheSession&) = delete;
    StropheSession& operator=(const StropheSession&) = delete;

    // Commands, from any thread; each runs on the session's thread in the order given.
    void connect(XmppStreamSettings settings);
    void disconnect();
    void authenticate(std::string userName, std::string password);
    void registerAccount(std::string userName, std::string password);
    void send(XmppElement element);

  private:
    enum class Phase {
        Idle,
        AwaitingFeatures,  // plain stream, or encrypted stream before it is ready
        StartingTls,
        Ready,  // encrypted and negotiated, not logged in
        Authenticating,
        AwaitingBindFeatures,
        Binding,
        StartingSession,
        Online,
    };

    struct ConnectionRelease {
        void operator()(xmpp_conn_t* connection) const { xmpp_conn_release(connection); }
    };
    using ConnectionPtr = std::unique_ptr<xmpp_conn_t, ConnectionRelease>;

    void enqueue(std::function<void()> command);
    void run(std::stop_token stop);
    void runCommands();
    void shutDown();

    void startConnection(const XmppStreamSettings& settings);
    void closeConnection(std::string reason);
    void sendElement(const XmppElement& element);           // stanzas: only once logged in
    void sendElementUnchecked(const XmppElement& element);  // negotiation steps
    void emit(StreamEvent::Kind kind, XmppElement element = {}, std::string detail = {});

    // Library callbacks.
    static void onConnectionEvent(xmpp_conn_t* connection, xmpp_conn_event_t event, int error,
                                  xmpp_stream_error_t* streamError, void* userData);
    static int onStanza(xmpp_conn_t* connection, xmpp_stanza_t* stanza, void* userData);

    void handleConnectionEvent(xmpp_conn_event_t event, int error, xmpp_stream_error_t* streamError);
    void handleStanza(xmpp_stanza_t* stanza);
    void handleFeatures(const XmppElement& features);
    void handleTlsAnswer(const XmppElement& answer);
    void handleSaslAnswer(const XmppElement& answer);
    void handleIq(xmpp_stanza_t* stanza, const XmppElement& iq);
    void handleBindResult(const XmppElement& iq);
    void startAuthentication(const std::string& userName, const std::string& password);
    void startRegistration(const std::string& userName, const std::string& password);
    void answerUnhandledIq(xmpp_stanza_t* stanza);

    EventSink sink_;
    xmpp_log_t logger_{};
    xmpp_ctx_t* context_ = nullptr;
    ConnectionPtr connection_;
    std::vector<ConnectionPtr> retired_;  // released on the next turn, never inside their own callbacks
    XmppStreamSettings settings_;
    Phase phase_ = Phase::Idle;
    bool socketUp_ = false;
    std::string disconnectReason_;
    std::vector<std::string> mechanisms_;
    bool sessionRequired_ = false;

    std::mutex mutex_;
    std::deque<std::function<void()>> commands_;
    std::jthread thread_;  // last: it starts once everything above exists
};

}  // namespace vorn::platform
