// The XMPP library's side of the stream. It lives on a thread of its own that runs the library's event
// loop; the main thread hands it commands, and takes the events it reports from a queue (`takeEvents`),
// woken by `Wake` when events start to wait. The library is used in raw mode so that the stream can be
// negotiated step by step: STARTTLS with the certificate checked against the chat domain, then in-band
// registration or SASL authentication on the encrypted stream, then resource binding.
//
// What a server sends is bounded before it costs the run anything: a connection whose reading holds
// more than kMaxReadingBytes (one stanza too large, or one that never ends), that sends XML the library
// cannot read, or a stanza nested too deep or with too many attributes (StanzaConversion.h) is closed
// with a log line and reported as disconnected for that reason, so the stream reconnects as after any
// loss. While kMaxWaitingEvents events wait for the main thread, nothing more is read: a flood waits in
// the server's socket, not in memory.
#pragma once

#include <strophe.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Chat/ReadingBudget.h"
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
    static constexpr std::size_t kMaxReadingBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxWaitingEvents = 256;

    // Called on the session's thread when an event is queued and none waited before.
    using Wake = std::function<void()>;

    explicit StropheSession(Wake wake);
    ~StropheSession();
    StropheSession(const StropheSession&) = delete;
    StropheSession& operator=(const StropheSession&) = delete;

    // Commands, from any thread; each runs on the session's thread in the order given.
    void connect(XmppStreamSettings settings);
    void disconnect();
    void authenticate(std::string userName, std::string password);
    void registerAccount(std::string userName, std::string password);
    void send(XmppElement element);

    // From the thread that handles the events: at most `limit` of those that wait, oldest first. `more`
    // tells whether others still wait (no wake comes for them).
    std::vector<StreamEvent> takeEvents(std::size_t limit, bool& more);
    bool hasEvents() const;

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
    void waitForRoom(const std::stop_token& stop);
    void shutDown();
    void checkReading();
    void refuse(std::string fault);

    void startConnection(const XmppStreamSettings& settings);
    void closeConnection(std::string reason);
    void sendElement(const XmppElement& element);           // stanzas: only once logged in
    void sendElementUnchecked(const XmppElement& element);  // negotiation steps
    void emit(StreamEvent::Kind kind, XmppElement element = {}, std::string detail = {});

    // Library callbacks.
    static void onLibraryLog(void* userData, xmpp_log_level_t level, const char* area, const char* message);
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

    Wake wake_;
    ReadingBudget budget_;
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
    std::string fault_;     // why the connection is being closed: set by what the server sent
    bool faulted_ = false;  // the connection's close was started for `fault_`: it is cut at the next turn
    bool parseFailed_ = false;

    mutable std::mutex mutex_;
    std::condition_variable changed_;  // a command, or room for events
    std::deque<std::function<void()>> commands_;
    std::deque<StreamEvent> events_;
    std::jthread thread_;  // last: it starts once everything above exists
};

}  // namespace vorn::platform
