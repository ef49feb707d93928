/*
 * Runs one XMPP client connection on a thread of its own, using the Strophe library, and hands
 * what happens to the main thread as events. Connecting, sending and the like are queued as
 * commands, which the thread runs between turns of the library. Stanzas reach handleStanza, where
 * phase_ decides which answers count: TLS first, then readiness, login, resource binding and, if
 * the server needs it, a session. Commands and events cross threads under mutex_. A fault noticed
 * during a turn is only noted; checkReading ends the connection after that turn.
 */
#include "Platform/Chat/StropheSession.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

#include "Platform/Chat/StanzaConversion.h"
#include "Platform/Foundation/Base64.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::platform {

namespace {

constexpr unsigned long kPollMilliseconds = 20;  // how long a turn may wait before commands run
constexpr int kShutdownTurns = 25;               // turns allowed for a clean close at take-down

// handleIq knows the answers to our own requests by these ids, so they must differ from one
// another and from ids used for other iq requests.
constexpr const char* kBindId = "vorn-bind";
constexpr const char* kSessionId = "vorn-session";
constexpr const char* kRegisterId = "vorn-register";
constexpr const char* kRegisterFeatureNs = "http://jabber.org/features/iq-register";
constexpr const char* kRosterNs = "jabber:iq:roster";

// The library's only sign that the received XML cannot be read: its parser's feed failed. It then
// sends an invalid-xml stream error but keeps the connection, whose parser refuses all that follows.
bool tellsOfAParseError(const char* area, const char* message) {
    // "parse error" is 11 characters long; whatever the library adds after it is not compared.
    return area && message && std::strcmp(area, "xmpp") == 0 && std::strncmp(message, "parse error", 11) == 0;
}

std::string textOf(const char* text) {
    return text ? std::string(text) : std::string();
}

XmppElement iqElement(std::string_view type, std::string_view id) {
    XmppElement iq("iq");
    iq.setAttribute("type", type).setAttribute("id", id);
    return iq;
}

std::vector<std::string> mechanismsOf(const XmppElement& features) {
    std::vector<std::string> names;
    // Without a mechanisms element the list stays empty, and startAuthentication then reports that
    // no mechanism is supported.
    if (const XmppElement* mechanisms = features.child("mechanisms", XMPP_NS_SASL)) {
        for (const auto& mechanism : mechanisms->children()) {
            names.push_back(mechanism.text());
        }
    }
    return names;
}

// A session element alone means the server wants the extra step; one that contains "optional" lets
// the login finish right after binding.
bool requiresSession(const XmppElement& features) {
    const XmppElement* session = features.child("session", XMPP_NS_SESSION);
    return session && !session->child("optional");
}

}  // namespace

StropheSession::StropheSession(Wake wake) : wake_(std::move(wake)) {
    static std::once_flag initialised;
    // The library's set-up is for the whole process, so it runs once however many sessions are
    // made.
    std::call_once(initialised, [] { xmpp_initialize(); });
    logger_.handler = onLibraryLog;
    logger_.userdata = this;
    context_ = xmpp_ctx_new(budget_.allocator(), &logger_);
    // Started last, because run() uses the context from its first turn.
    thread_ = std::jthread([this](std::stop_token stop) { run(std::move(stop)); });
}

StropheSession::~StropheSession() {
    thread_.request_stop();
    // After the join no other thread of this session uses the library's objects, so they can be
    // released here. Connections go before the context they were made from, and the context goes
    // while budget_ still exists, since its memory is given back through it.
    thread_.join();
    connection_.reset();
    retired_.clear();
    xmpp_ctx_free(context_);
}

void StropheSession::connect(XmppStreamSettings settings) {
    enqueue([this, settings = std::move(settings)] { startConnection(settings); });
}

void StropheSession::disconnect() {
    enqueue([this] {
        if (connection_ && !xmpp_conn_is_disconnected(connection_.get())) {
            // This only begins the close. The Disconnected event follows when the library reports
            // the end.
            closeConnection("disconnected on request");
        }
    });
}

void StropheSession::authenticate(std::string userName, std::string password) {
    enqueue([this, userName = std::move(userName), password = std::move(password)] {
        startAuthentication(userName, password);
    });
}

void StropheSession::registerAccount(std::string userName, std::string password) {
    enqueue([this, userName = std::move(userName), password = std::move(password)] {
        startRegistration(userName, password);
    });
}

void StropheSession::send(XmppElement element) {
    enqueue([this, element = std::move(element)] { sendElement(element); });
}

bool StropheSession::hasEvents() const {
    const std::lock_guard lock(mutex_);
    return !events_.empty();
}

// Hands over the oldest events first. With 10 waiting and a limit of 4, the caller gets 4 and
// `more` is true. It must then come back by itself, because emit wakes it only when the queue was
// empty.
std::vector<StreamEvent> StropheSession::takeEvents(std::size_t limit, bool& more) {
    std::vector<StreamEvent> taken;
    {
        const std::lock_guard lock(mutex_);
        while (!events_.empty() && taken.size() < limit) {
            taken.push_back(std::move(events_.front()));
            events_.pop_front();
        }
        more = !events_.empty();
    }
    // The thread may be sitting in waitForRoom, and there is room now.
    changed_.notify_one();
    return taken;
}

void StropheSession::enqueue(std::function<void()> command) {
    {
        const std::lock_guard lock(mutex_);
        commands_.push_back(std::move(command));
    }
    changed_.notify_one();
}

void StropheSession::run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        runCommands();
        // Connections are released here, between turns. handleConnectionEvent retires one while
        // the library is still inside its callback for it, and releasing it there would free what
        // the library is using.
        retired_.clear();
        waitForRoom(stop);
        if (stop.stop_requested()) {
            break;
        }
        xmpp_run_once(context_, kPollMilliseconds);
        checkReading();
    }
    shutDown();
}

// While too many events wait, the library gets no turn and the socket is not read, so a fast
// server is held back instead of filling memory. The limit is looked at between turns, so one turn
// may go past it. A waiting command ends the pause.
void StropheSession::waitForRoom(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (events_.size() >= kMaxWaitingEvents && commands_.empty() && !stop.stop_requested()) {
        // The wait is cut into short slices because a stop request does not signal changed_; it is
        // noticed within about 20 milliseconds.
        changed_.wait_for(lock, std::chrono::milliseconds(kPollMilliseconds));
    }
}

void StropheSession::runCommands() {
    std::deque<std::function<void()>> ready;
    {
        const std::lock_guard lock(mutex_);
        // The commands are taken out under the lock and run without it, since they call emit,
        // which takes the same lock. A command queued meanwhile waits for the next turn.
        ready.swap(commands_);
    }
    for (auto& command : ready) {
        command();
    }
}

// Called after each turn, outside the library's callbacks. The first call that finds a fault sends
// the error and asks for a close; if the connection is still there one turn later, the next call
// cuts it.
void StropheSession::checkReading() {
    if (!connection_) {
        return;
    }
    if (faulted_) {
        // The error and the close tag had their turn to go out; whatever else the server sends is not
        // read. Releasing the connection closes its socket, and the library reports it disconnected.
        ConnectionPtr cut = std::move(connection_);
        // connection_ is already empty at this point, so if the release makes the library call
        // handleConnectionEvent, that call does not retire the connection being released.
        cut.reset();
        // Still true only if that event did not come. The report is then made here, so the main
        // thread hears of the end once either way.
        if (socketUp_) {
            socketUp_ = false;
            phase_ = Phase::Idle;
            emit(StreamEvent::Kind::Disconnected, {}, disconnectReason_);
        }
        return;
    }
    // An earlier fault is kept, as it is the cause to report.
    if (fault_.empty() && budget_.bytesHeld() > kMaxReadingBytes) {
        fault_ = format("the server sent a stanza larger than %@ bytes", kMaxReadingBytes);
    }
    if (!fault_.empty()) {
        refuse(fault_);
    }
}

// Takes a copy of the text: fault_ must stay set, because handleStanza ignores further stanzas as
// long as it is.
void StropheSession::refuse(std::string fault) {
    logFormat("xmpp: %@; the connection is closed", fault);
    faulted_ = true;
    if (!parseFailed_) {  // after a parse error the library has told the server already
        xmpp_send_error(connection_.get(), XMPP_SE_POLICY_VIOLATION, fault.data());
    }
    closeConnection(std::move(fault));
}

void StropheSession::shutDown() {
    if (connection_ && !xmpp_conn_is_disconnected(connection_.get())) {
        closeConnection("the stream was taken down");
        // Each turn waits up to 20 milliseconds, so 25 of them give the server about half a second
        // to close. The loop ends sooner when handleConnectionEvent empties connection_.
        for (int turn = 0; turn < kShutdownTurns && connection_; ++turn) {
            xmpp_run_once(context_, kPollMilliseconds);
        }
    }
}

void StropheSession::startConnection(const XmppStreamSettings& settings) {
    if (connection_ && !xmpp_conn_is_disconnected(connection_.get())) {
        return;  // one connection at a time; the main thread never asks for a second
    }
    if (connection_) {
        retired_.push_back(std::move(connection_));
    }
    settings_ = settings;
    // All that belonged to the last connection is reset. A fault_ left over would make
    // handleStanza drop everything the new server sends.
    phase_ = Phase::Idle;
    disconnectReason_.clear();
    fault_.clear();
    faulted_ = false;
    parseFailed_ = false;
    mechanisms_.clear();

    connection_.reset(xmpp_conn_new(context_));
    // The bare domain names the service the stream is for, even when the socket goes to a
    // different host.
    xmpp_conn_set_jid(connection_.get(), settings.domain.c_str());
    xmpp_conn_set_flags(connection_.get(), XMPP_CONN_FLAG_MANDATORY_TLS);
    if (!settings.caFile.empty()) {
        xmpp_conn_set_cafile(connection_.get(), settings.caFile.c_str());
    }
    xmpp_conn_set_sockopt_callback(connection_.get(), xmpp_sockopt_cb_keepalive);
    // An empty host means the domain itself is the machine to connect to.
    const std::string host = settings.host.empty() ? settings.domain : settings.host;
    // A raw connection leaves the negotiation to us, so the library reports the bare socket and
    // the handlers below do the TLS, login and binding steps.
    if (xmpp_connect_raw(connection_.get(), host.c_str(), settings.port, onConnectionEvent, this) !=
        XMPP_EOK) {
        // The caller hears a Disconnected event here too, though no SocketConnected came before
        // it.
        retired_.push_back(std::move(connection_));
        emit(StreamEvent::Kind::Disconnected, {}, "the connection could not be started");
    }
}

void StropheSession::closeConnection(std::string reason) {
    // The first reason wins: a fault found after a requested disconnect does not replace
    // "disconnected on request".
    if (disconnectReason_.empty()) {
        disconnectReason_ = std::move(reason);
    }
    xmpp_disconnect(connection_.get());
}

// Elements from the main thread pass this check, so they cannot slip into the negotiation. An
// element that comes too early is logged and dropped, not kept for later.
void StropheSession::sendElement(const XmppElement& element) {
    if (phase_ != Phase::Online) {
        logFormat("xmpp: <%@> not sent, the stream is not logged in", element.name());
        return;
    }
    sendElementUnchecked(element);
}

// For the negotiation's own stanzas, which go out before the stream is Online. It needs a live
// connection_.
void StropheSession::sendElementUnchecked(const XmppElement& element) {
    const StanzaPtr stanza = stanzaFromElement(context_, element);
    xmpp_send(connection_.get(), stanza.get());
}

void StropheSession::emit(StreamEvent::Kind kind, XmppElement element, std::string detail) {
    bool first = false;
    {
        const std::lock_guard lock(mutex_);
        first = events_.empty();
        events_.push_back(StreamEvent{kind, std::move(element), std::move(detail)});
    }
    // One wake serves all events until the queue is empty again. It is given after the lock is
    // released, so a receiver that looks at the queue straight away is not blocked.
    if (first) {
        wake_();
    }
}

// The library's own lines at warning level and above; lower levels would print the raw traffic,
// authentication included, so they are never turned on.
void StropheSession::onLibraryLog(void* userData, xmpp_log_level_t level, const char* area,
                                  const char* message) {
    auto* session = static_cast<StropheSession*>(userData);
    // Tested before the level, so the sign is caught whatever level the line has. The fault is
    // only noted, because this runs inside the library's reading.
    if (tellsOfAParseError(area, message) && session->fault_.empty()) {
        session->fault_ = "the server sent XML that cannot be read";
        session->parseFailed_ = true;
    }
    if (level >= XMPP_LEVEL_WARN) {
        logFormat("xmpp %@: %@", area, message);
    }
}

void StropheSession::onConnectionEvent(xmpp_conn_t* /*connection*/, xmpp_conn_event_t event, int error,
                                       xmpp_stream_error_t* streamError, void* userData) {
    static_cast<StropheSession*>(userData)->handleConnectionEvent(event, error, streamError);
}

int StropheSession::onStanza(xmpp_conn_t* /*connection*/, xmpp_stanza_t* stanza, void* userData) {
    static_cast<StropheSession*>(userData)->handleStanza(stanza);
    return 1;  // keep the handler
}

void StropheSession::handleConnectionEvent(xmpp_conn_event_t event, int error,
                                           xmpp_stream_error_t* streamError) {
    switch (event) {
        case XMPP_CONN_RAW_CONNECT:
            socketUp_ = true;
            emit(StreamEvent::Kind::SocketConnected);
            // With no namespace, name or type given, the handler gets all kinds of stanza. It is
            // added before the stream opens, so the first features are not missed.
            xmpp_handler_add(connection_.get(), onStanza, nullptr, nullptr, nullptr, this);
            phase_ = Phase::AwaitingFeatures;
            xmpp_conn_open_stream_default(connection_.get());
            return;
        case XMPP_CONN_CONNECT:
            return;  // a stream header arrived; its features follow
        case XMPP_CONN_DISCONNECT:
        case XMPP_CONN_FAIL:
            break;
    }
    // The most telling reason is used: our own if we closed the connection, then the server's
    // text, then the system's error. If none is known, the detail stays empty.
    std::string reason = disconnectReason_;
    if (reason.empty() && streamError && streamError->text) {
        reason = streamError->text;
    }
    if (reason.empty() && error != 0) {
        reason = std::strerror(error);
    }
    socketUp_ = false;
    phase_ = Phase::Idle;
    // Empty when checkReading is already releasing the connection. Otherwise it is set aside for
    // run() to release, as the library is still using it.
    if (connection_) {
        retired_.push_back(std::move(connection_));
    }
    emit(StreamEvent::Kind::Disconnected, {}, reason);
}

void StropheSession::handleStanza(xmpp_stanza_t* stanza) {
    // One turn may deliver several stanzas, so more can come after the one at fault.
    if (!fault_.empty()) {
        return;  // the connection is being closed: nothing more from it counts
    }
    // Comes before the conversion, which recurses into the children and counts on a limited depth.
    if (std::string refusal = refusalOf(stanza); !refusal.empty()) {
        fault_ = "the server sent " + refusal;
        return;
    }
    const XmppElement element = elementFromStanza(stanza);
    const std::string ns = textOf(xmpp_stanza_get_ns(stanza));
    const std::string& name = element.name();
    // The stream, TLS and login answers are told by namespace first, as a short name such as
    // "error" or "success" does not say which step it belongs to.
    if (ns == XMPP_NS_STREAMS && name == "features") {
        handleFeatures(element);
    } else if (ns == XMPP_NS_STREAMS && name == "error") {
        emit(StreamEvent::Kind::StreamError, element);
    } else if (ns == XMPP_NS_TLS) {
        handleTlsAnswer(element);
    } else if (ns == XMPP_NS_SASL) {
        handleSaslAnswer(element);
    } else if (name == "iq") {
        handleIq(stanza, element);
    } else if (name == "message") {
        emit(StreamEvent::Kind::Message, element);
    } else if (name == "presence") {
        emit(StreamEvent::Kind::Presence, element);
    }
}

// Features arrive up to three times: on the plain socket, again after TLS, and again after login.
// The phase and the secured test tell these apart.
void StropheSession::handleFeatures(const XmppElement& features) {
    if (phase_ == Phase::AwaitingFeatures && !xmpp_conn_is_secured(connection_.get())) {
        if (!features.child("starttls", XMPP_NS_TLS)) {
            // Without TLS the connection ends here; it does not go on in plain text.
            closeConnection("the server does not offer TLS");
            return;
        }
        phase_ = Phase::StartingTls;
        sendElementUnchecked(XmppElement("starttls", XMPP_NS_TLS));
    } else if (phase_ == Phase::AwaitingFeatures) {
        mechanisms_ = mechanismsOf(features);
        phase_ = Phase::Ready;
        emit(StreamEvent::Kind::Connected, features);
    } else if (phase_ == Phase::AwaitingBindFeatures) {
        // Kept for handleBindResult, because the session step comes only after the binding.
        sessionRequired_ = requiresSession(features);
        phase_ = Phase::Binding;
        // The bind element names no resource, so the server picks one.
        sendElementUnchecked(iqElement("set", kBindId).addChild(XmppElement("bind", XMPP_NS_BIND)));
    }
}

void StropheSession::handleTlsAnswer(const XmppElement& answer) {
    // An answer nobody asked for is ignored, so it cannot start a handshake.
    if (phase_ != Phase::StartingTls) {
        return;
    }
    if (answer.name() != "proceed") {
        closeConnection("the server refused TLS");
        return;
    }
    // The handshake checks the certificate's chain against the trusted certificates and its name
    // against the chat domain; with no failure handler installed, any doubt ends the connection.
    if (xmpp_conn_tls_start(connection_.get()) != 0) {
        closeConnection("TLS failed: the server's certificate was not accepted");
        return;
    }
    // XMPP starts a new stream once TLS is on, and the server sends its features afresh. The phase
    // is the same as before TLS, but the connection now counts as secured.
    phase_ = Phase::AwaitingFeatures;
    xmpp_conn_open_stream_default(connection_.get());
}

void StropheSession::handleSaslAnswer(const XmppElement& answer) {
    if (phase_ != Phase::Authenticating) {
        return;
    }
    if (answer.name() == "success") {
        // A successful login also calls for a new stream, whose features offer the binding.
        phase_ = Phase::AwaitingBindFeatures;
        xmpp_conn_open_stream_default(connection_.get());
    } else {
        // Back to Ready, so the user can try another password on the same connection.
        phase_ = Phase::Ready;
        emit(StreamEvent::Kind::NotAuthenticated, answer);
    }
}

void StropheSession::handleIq(xmpp_stanza_t* stanza, const XmppElement& iq) {
    const std::string id = iq.attribute("id");
    const bool succeeded = iq.attribute("type") == "result";
    // The phase is tested with the id, so a late or repeated answer does not move the login on a
    // second time.
    if (id == kBindId && phase_ == Phase::Binding) {
        handleBindResult(iq);
    } else if (id == kSessionId && phase_ == Phase::StartingSession) {
        if (succeeded) {
            phase_ = Phase::Online;
            emit(StreamEvent::Kind::Authenticated);
        } else {
            emit(StreamEvent::Kind::NotAuthenticated, iq);
            closeConnection("the server refused the session");
        }
    } else if (id == kRegisterId) {
        emit(succeeded ? StreamEvent::Kind::Registered : StreamEvent::Kind::NotRegistered, iq);
    } else {
        // Other requests go to the main thread and are answered here as well, so the server's
        // reply does not depend on how busy that thread is.
        emit(StreamEvent::Kind::Iq, iq);
        answerUnhandledIq(stanza);
    }
}

void StropheSession::handleBindResult(const XmppElement& iq) {
    // Anything but a result counts as a refusal. The main thread hears NotAuthenticated first and
    // Disconnected when the close is done.
    if (iq.attribute("type") != "result") {
        emit(StreamEvent::Kind::NotAuthenticated, iq);
        closeConnection("the server refused to bind a resource");
        return;
    }
    if (sessionRequired_) {
        phase_ = Phase::StartingSession;
        sendElementUnchecked(iqElement("set", kSessionId).addChild(XmppElement("session", XMPP_NS_SESSION)));
        return;
    }
    phase_ = Phase::Online;
    emit(StreamEvent::Kind::Authenticated);
}

void StropheSession::startAuthentication(const std::string& userName, const std::string& password) {
    // The phase is tested first: it is Ready only while there is a connection, so the second test
    // does not meet a null one.
    if (phase_ != Phase::Ready || !xmpp_conn_is_secured(connection_.get())) {
        emit(StreamEvent::Kind::NotAuthenticated, {}, "the stream is not ready for authentication");
        return;
    }
    if (std::find(mechanisms_.begin(), mechanisms_.end(), "PLAIN") == mechanisms_.end()) {
        emit(StreamEvent::Kind::NotAuthenticated, {}, "the server offers no supported mechanism");
        return;
    }
    // PLAIN is only ever sent here, on a stream whose certificate was verified.
    std::string credentials;
    // PLAIN takes three fields parted by zero bytes, the first being empty here. User "user" with
    // password "pw" gives 8 bytes before encoding: zero, four letters, zero, two letters. The
    // zeros are pushed as characters because appending the literal "\0" would add nothing.
    credentials.push_back('\0');
    credentials += userName;
    credentials.push_back('\0');
    credentials += password;
    XmppElement auth("auth", XMPP_NS_SASL);
    auth.setAttribute("mechanism", "PLAIN").setText(base64Encode(credentials));
    phase_ = Phase::Authenticating;
    sendElementUnchecked(auth);
}

// The phase stays Ready, so after the Registered event the new account can log in on the same
// stream.
void StropheSession::startRegistration(const std::string& userName, const std::string& password) {
    if (phase_ != Phase::Ready || !xmpp_conn_is_secured(connection_.get())) {
        emit(StreamEvent::Kind::NotRegistered, {}, "the stream is not ready for registration");
        return;
    }
    XmppElement query("query", XMPP_NS_REGISTER);
    query.addChild(XmppElement("username").setText(userName));
    query.addChild(XmppElement("password").setText(password));
    XmppElement iq = iqElement("set", kRegisterId);
    iq.setAttribute("to", settings_.domain).addChild(std::move(query));
    sendElementUnchecked(iq);
}

void StropheSession::answerUnhandledIq(xmpp_stanza_t* stanza) {
    const std::string type = textOf(xmpp_stanza_get_type(stanza));
    // Results and errors ask for no answer, and replying to an error could keep two sides
    // answering each other without end.
    if (type != "get" && type != "set") {
        return;
    }
    // A roster push is acknowledged: the main thread takes its items (the server expects the answer).
    if (type == "set" && xmpp_stanza_get_child_by_ns(stanza, kRosterNs)) {
        // The result repeats the id of the push, by which the server matches it.
        sendElementUnchecked(iqElement("result", textOf(xmpp_stanza_get_id(stanza))));
        return;
    }
    // The protocol wants an answer to each get or set, so a request we do not serve is told so and
    // the sender need not wait for a timeout.
    const StanzaPtr reply(xmpp_stanza_reply_error(stanza, "cancel", "service-unavailable", nullptr));
    if (reply) {
        xmpp_send(connection_.get(), reply.get());
    }
}

}  // namespace vorn::platform
