/*
 * Runs the main thread's side of a chat connection. Calls on the stream become commands for the
 * session, whose answers come back as queued events that a run loop source takes and passes to
 * deliver(). That updates the connection flags first and then calls the delegate, so the flags
 * follow the delivered events, not the session's current state. After a loss, a delayed perform on
 * the run loop may start the connection again.
 */
#include "Platform/Chat/XmppStream.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/Reachability.h"

namespace vorn::platform {

namespace {

// Names the delayed retry, so that connect() and disconnect() can cancel it alone.
constexpr const char* kReconnectPerform = "reconnect";

}  // namespace

XmppStream::XmppStream(XmppStreamSettings settings)
    : settings_(std::move(settings)), liveness_(std::make_shared<Liveness>(Liveness{this})), events_(*this) {
    // The wake only ends the run loop's wait; the events are taken by the source, a few at each turn.
    session_ = std::make_unique<StropheSession>([] { RunLoop::main().post([] {}); });
    // Added last, since the loop may ask the source about session_ from here on.
    RunLoop::main().addSource(events_);
}

std::optional<RunLoopSource::RealTime> XmppStream::EventSource::deadline() const {
    // Events that wait are due now: the loop does not sleep on them.
    if (stream_.session_ && stream_.session_->hasEvents()) {
        return std::chrono::steady_clock::now();
    }
    return std::nullopt;
}

bool XmppStream::EventSource::dispatch(std::span<const pollfd> /*descriptors*/) {
    // Once at each turn of the loop, so a flood never holds the loop: at most kEventsPerTurn events, and
    // none after kTurnBudget (what a delegate does with a message may cost much); a delegate may end the
    // stream.
    const auto start = std::chrono::steady_clock::now();
    // Taken before any delivery: a delegate may destroy the stream, and this source with it, so
    // afterwards only locals can be read until the check below has passed.
    const std::weak_ptr<Liveness> weak = stream_.liveness_;
    std::size_t delivered = 0;
    bool more = stream_.session_ != nullptr;
    while (more && delivered < kEventsPerTurn && std::chrono::steady_clock::now() - start < kTurnBudget) {
        // Taking one event at a time lets the time budget be checked between deliveries. What is
        // left stays in the session's queue, and deadline() then reports it as due at once.
        const std::vector<StreamEvent> events = stream_.session_->takeEvents(1, more);
        if (events.empty()) {
            break;
        }
        stream_.deliver(events.front());
        ++delivered;
        const auto liveness = weak.lock();
        if (!liveness || !liveness->stream) {
            break;
        }
    }
    return delivered > 0;
}

XmppStream::~XmppStream() {
    // Cleared first, so that whoever still holds the shared record sees that the stream is gone.
    liveness_->stream = nullptr;
    RunLoop::main().removeSource(events_);
    // The retry captures this, so it must not outlive the stream. The session's wake captures
    // nothing, so a post it has left in the loop can still run later.
    RunLoop::main().cancelPerforms(this);
    session_.reset();
}

bool XmppStream::connect() {
    // An explicit connect replaces a waiting retry, which would otherwise fire during the new
    // attempt.
    RunLoop::main().cancelPerforms(this, kReconnectPerform);
    reconnecting_ = false;
    return startConnecting();
}

bool XmppStream::startConnecting() {
    // The first condition that fails gives the error; an empty text means that the attempt may
    // start.
    connectError_ = !isDisconnected()                       ? "the stream is already connecting or connected"
                    : settings_.domain.empty()              ? "no chat domain is configured"
                    : settings_.port == 0                   ? "no chat port is configured"
                    : !Reachability::shared().isReachable() ? kNetworkUnreachable
                                                            : "";
    if (!connectError_.empty()) {
        return false;
    }
    connecting_ = true;
    // A new attempt forgets an earlier disconnect(), so a later loss may be retried again.
    disconnectRequested_ = false;
    session_->connect(settings_);
    return true;
}

void XmppStream::disconnect() {
    RunLoop::main().cancelPerforms(this, kReconnectPerform);
    reconnecting_ = false;
    // Kept until the Disconnected event is delivered, where it stops handleDisconnection() from
    // scheduling a retry. The other connection flags stay as they are until then.
    disconnectRequested_ = true;
    session_->disconnect();
}

bool XmppStream::authenticateWithPassword(std::string password) {
    // True means only that the command was queued; the outcome arrives as an Authenticated or
    // NotAuthenticated event.
    if (!negotiated_ || authenticated_ || userName().empty()) {
        return false;
    }
    session_->authenticate(userName(), std::move(password));
    return true;
}

bool XmppStream::registerWithPassword(std::string password) {
    if (!negotiated_ || authenticated_ || userName().empty()) {
        return false;
    }
    session_->registerAccount(userName(), std::move(password));
    return true;
}

void XmppStream::sendElement(XmppElement element) {
    session_->send(std::move(element));
}

std::string XmppStream::userName() const {
    const std::string bare = bareJid(myJid_);
    const auto at = bare.find('@');
    return at == std::string::npos ? std::string() : bare.substr(0, at);
}

void XmppStream::handleDisconnection(const std::string& reason) {
    // Read before the next line clears it, because the retry decision depends on it.
    const bool wasNegotiated = negotiated_;
    connecting_ = socketConnected_ = negotiated_ = authenticated_ = false;
    logFormat("xmpp: disconnected (%@)", reason.empty() ? "no reason given" : reason);
    // A first attempt that never got negotiated is not retried. A failed retry is: negotiated_ is
    // false by then, but reconnecting_ is still true from the round before.
    reconnecting_ = autoReconnect_ && !disconnectRequested_ && (wasNegotiated || reconnecting_);
    if (reconnecting_) {
        RunLoop::main().performAfter(this, kReconnectPerform, reconnectDelay_, [this] {
            logLine("xmpp: reconnecting");
            // A refusal here, such as an unreachable network, ends the retries: no session attempt
            // starts, so no Disconnected event follows to schedule another.
            if (!startConnecting()) {
                reconnecting_ = false;
                logFormat("xmpp: not reconnected: %@", connectError_);
            }
        });
    }
}

void XmppStream::deliver(const StreamEvent& event) {
    using Kind = StreamEvent::Kind;
    // These kinds change the stream's state, so they are handled even without a delegate. Each
    // case returns right after its delegate call, which may have destroyed the stream.
    switch (event.kind) {
        case Kind::SocketConnected:
            socketConnected_ = true;
            return;  // the delegate hears of the stream once it is negotiated
        case Kind::Connected:
            connecting_ = false;
            negotiated_ = true;
            reconnecting_ = false;
            if (delegate_) {
                delegate_->streamDidConnect(*this);
            }
            return;
        case Kind::Disconnected:
            // Runs before the delegate is told, so a connect() or disconnect() made in that
            // callback cancels the retry just scheduled.
            handleDisconnection(event.detail);
            if (delegate_) {
                delegate_->streamDidDisconnect(*this, event.detail);
            }
            return;
        case Kind::Authenticated:
            authenticated_ = true;
            if (delegate_) {
                delegate_->streamDidAuthenticate(*this);
            }
            return;
        case Kind::NotAuthenticated:
            authenticated_ = false;
            if (delegate_) {
                delegate_->streamDidNotAuthenticate(*this, event.element);
            }
            return;
        default:
            break;
    }
    // The remaining kinds change no flag, so without a delegate they are dropped.
    if (!delegate_) {
        return;
    }
    switch (event.kind) {
        case Kind::Registered:
            delegate_->streamDidRegister(*this);
            break;
        case Kind::NotRegistered:
            delegate_->streamDidNotRegister(*this, event.element);
            break;
        case Kind::Message:
            delegate_->streamDidReceiveMessage(*this, event.element);
            break;
        case Kind::Presence:
            delegate_->streamDidReceivePresence(*this, event.element);
            break;
        case Kind::Iq:
            delegate_->streamDidReceiveIq(*this, event.element);
            break;
        case Kind::StreamError:
            delegate_->streamDidReceiveError(*this, event.element);
            break;
        default:
            break;
    }
}

}  // namespace vorn::platform
