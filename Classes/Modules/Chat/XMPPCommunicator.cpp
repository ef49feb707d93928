/*
 * Keeps the chat account's XMPP stream and turns its events into delegate calls and notifications.
 * A connection opens under the anonymous name; once the delegate hears didConnect, doLogin or
 * doRegister can put a real account on it. A successful login announces presence, asks for the
 * roster and posts kChatDidLogin. Outgoing records pass through wire_ to become stanzas, and
 * incoming chat messages are filtered by sender and parsed by wire_ before the delegate gets them.
 * Application and network notifications drive presence and the connection without a caller.
 */
#include "Classes/Modules/Chat/XMPPCommunicator.h"

#include <mutex>

#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Modules/Chat/ChatServiceSettings.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::chat {

using platform::logFormat;
using platform::logLine;

namespace {

// The mutex guards the other three members, so settings and hooks are read as a pair when the
// instance is made.
struct DefaultConfiguration {
    std::mutex mutex;
    std::optional<platform::XmppStreamSettings> settings;
    ChatApplicationHooks hooks;
    std::unique_ptr<XMPPCommunicator> instance;
};

DefaultConfiguration& defaults() {
    static DefaultConfiguration configuration;
    return configuration;
}

// The one button of a contact request: the application does not answer such requests.
constexpr const char* kContactRequestButton = "Not implemented";

}  // namespace

// Takes effect when the next default communicator is made; one that already exists keeps the
// settings and hooks it was built with.
void XMPPCommunicator::setDefaultConfiguration(platform::XmppStreamSettings settings,
                                               ChatApplicationHooks hooks) {
    auto& configuration = defaults();
    const std::lock_guard lock(configuration.mutex);
    configuration.settings = std::move(settings);
    configuration.hooks = std::move(hooks);
}

// Creation happens under the lock, so two threads cannot each make an instance. The mutex is not
// recursive: nothing in the constructor may call back into this function. The reference is valid
// until resetDefaultCommunicator.
XMPPCommunicator& XMPPCommunicator::defaultCommunicator() {
    auto& configuration = defaults();
    const std::lock_guard lock(configuration.mutex);
    if (!configuration.instance) {
        auto settings =
            configuration.settings.value_or(chatServiceSettings(platform::Bundle::mainBundle(), ""));
        configuration.instance = std::make_unique<XMPPCommunicator>(std::move(settings), configuration.hooks);
    }
    return *configuration.instance;
}

void XMPPCommunicator::resetDefaultCommunicator() {
    // Declared outside the locked block so that the old communicator is destroyed after the mutex
    // is released. Its destructor disconnects the stream, and code reached from there could ask
    // for the default communicator and block on a mutex still held.
    std::unique_ptr<XMPPCommunicator> dropped;
    {
        auto& configuration = defaults();
        const std::lock_guard lock(configuration.mutex);
        dropped = std::move(configuration.instance);
    }
}

// wire_ reads the domain before the settings are moved into stream_. Members are initialised in
// declaration order, so wire_ has to stay declared ahead of stream_.
XMPPCommunicator::XMPPCommunicator(platform::XmppStreamSettings settings, ChatApplicationHooks hooks)
    : wire_(settings.domain), hooks_(std::move(hooks)), stream_(std::move(settings)) {
    stream_.setDelegate(this);
    // Background and foreground change just the presence and leave the stream open; loss and
    // return of the network close and reopen it.
    observations_.observe(kApplicationDidEnterBackground, [this](const auto&) { goOffline(); });
    observations_.observe(kApplicationDidBecomeActive, [this](const auto&) { goOnline(); });
    observations_.observe(kNetworkNotReachable, [this](const auto&) { disconnect(); });
    observations_.observe(kNetworkReachable, [this](const auto&) { connect(); });
}

XMPPCommunicator::~XMPPCommunicator() {
    // The delegate is removed first, so that closing the stream does not call into an object being
    // destroyed.
    stream_.setDelegate(nullptr);
    stream_.disconnect();
}

// Forgets the last account, so a new connection starts anonymous and needs a fresh doLogin before
// messages carry a user name again.
void XMPPCommunicator::prepareConnect() {
    authenticatedUsername_.clear();
    authenticatedPassword_.clear();
    stream_.setMyJid(wire_.jid(kAnonymousUserName));
}

// True means that a connection exists or is under way, not that it is ready; streamDidConnect
// reports that. A stream that is not disconnected is left alone, along with the account on it.
bool XMPPCommunicator::connect() {
    if (!stream_.isDisconnected()) {
        return true;
    }
    prepareConnect();
    if (stream_.connect()) {
        return true;
    }
    logFormat("== Error connecting == %@", stream_.connectError());
    if (hooks_.showAlert) {
        hooks_.showAlert("Error connecting", stream_.connectError(), "Ok");
    }
    return false;
}

// Skips the check for a running connection and shows no alert on failure, unlike connect.
bool XMPPCommunicator::forceToConnect() {
    prepareConnect();
    return stream_.connect();
}

void XMPPCommunicator::disconnect() {
    // The unavailable presence has to go out while the stream is still open.
    goOffline();
    // The stream closes on its own thread; from now on nothing may be sent as if the account were on it.
    isLogined_ = false;
    stream_.disconnect();
}

void XMPPCommunicator::goOnline() {
    if (stream_.isConnected()) {
        // A presence stanza without a type means available in XMPP.
        stream_.sendElement(XmppElement("presence"));
    }
}

void XMPPCommunicator::goOffline() {
    if (stream_.isConnected()) {
        XmppElement presence("presence");
        presence.setAttribute("type", "unavailable");
        stream_.sendElement(presence);
    }
}

// Without a connection this starts one, keeps no credentials and returns false, so the caller has
// to call again after didConnect. Once the attempt is made, its outcome arrives through
// streamDidAuthenticate or streamDidNotAuthenticate.
bool XMPPCommunicator::doLogin(const std::string& userName, const std::string& password) {
    if (!stream_.isConnected()) {
        connect();
        return false;
    }
    authenticatedUsername_ = userName;
    authenticatedPassword_ = password;
    if (userName.empty() || password.empty()) {
        return false;
    }
    // The stream's address must name the account before authentication starts, since until now it
    // may still be the anonymous one.
    stream_.setMyJid(wire_.jid(userName));
    return stream_.authenticateWithPassword(password);
}

// Follows the steps of doLogin, but the result comes solely through the didRegister call.
// Registering does not set isLogined_, so a login has to follow.
void XMPPCommunicator::doRegister(const std::string& userName, const std::string& password) {
    if (!stream_.isConnected()) {
        connect();
        return;
    }
    authenticatedUsername_ = userName;
    authenticatedPassword_ = password;
    if (userName.empty() || password.empty()) {
        return;
    }
    stream_.setMyJid(wire_.jid(userName));
    stream_.registerWithPassword(password);
}

void XMPPCommunicator::sendOutMessage(const Dictionary& record) {
    // The sender is the name kept by the last doLogin or doRegister; prepareConnect empties it.
    stream_.sendElement(wire_.outgoingMessage(record, authenticatedUsername_));
}

void XMPPCommunicator::sendMessage(const std::string& body, const std::string& toUserName) {
    stream_.sendElement(wire_.plainMessage(body, toUserName, authenticatedUsername_));
}

// Gives no record for an error stanza and exactly one otherwise, with the main run loop's wall
// clock supplying the time of receipt.
std::vector<Dictionary> XMPPCommunicator::parseMessage(const XmppElement& message) const {
    if (message.attribute("type") == "error") {
        return {};
    }
    return {wire_.parseMessage(message, platform::RunLoop::main().clock().wallNow())};
}

std::optional<Dictionary> XMPPCommunicator::parsePresense(const XmppElement& presence) const {
    return wire_.parsePresence(presence);
}

std::string XMPPCommunicator::filterUnavailableString(std::string_view text) const {
    return ChatWireFormat::filterUnavailableString(text);
}

std::string XMPPCommunicator::filterServerNameString(std::string_view text) const {
    return wire_.filterServerNameString(text);
}

void XMPPCommunicator::setCommunicatorDelegate(std::weak_ptr<XMPPCommunicatorDelegate> delegate) {
    // Held weakly: the owner keeps the delegate alive, and each event looks it up again before
    // calling it.
    delegate_ = std::move(delegate);
}

bool XMPPCommunicator::isApplicationActive() const {
    // Without a hook the application counts as active, so messages are then handed on with no
    // local notification.
    return !hooks_.isApplicationActive || hooks_.isApplicationActive();
}

// Chat and form replies come from the service's agent only; anyone else who knows the device's
// address could otherwise write into its chat history and mark its forms answered.
bool XMPPCommunicator::isFromAgent(const XmppElement& message) const {
    // The resource part is cut off and case ignored: Name@domain/desk matches name@domain.
    return platform::equalsIgnoringCase(platform::bareJid(message.attribute("from")),
                                        wire_.jid(kAgentUserName));
}

void XMPPCommunicator::announce(const Dictionary& record) const {
    if (!hooks_.localNotifications) {
        return;
    }
    const std::string body =
        platform::format("%@: %@\n\n%@", languageText("FROM_STRING"), platform::stringForKey(record, "from"),
                         platform::stringForKey(record, "body"));
    hooks_.localNotifications->presentLocalNotificationNow({body, languageText("CONFIRM_STRING")});
}

// Shows the request as a local notification while the application is inactive, else as an alert
// titled with the roster's name for the contact. Either needs its hook; without it nothing is
// shown.
void XMPPCommunicator::showContactRequest(const XmppElement& presence) const {
    const std::string address = platform::bareJid(presence.attribute("from"));
    const std::string text = roster_.contactRequestText(address);
    if (!isApplicationActive()) {
        if (hooks_.localNotifications) {
            hooks_.localNotifications->presentLocalNotificationNow({text, kContactRequestButton});
        }
    } else if (hooks_.showAlert) {
        hooks_.showAlert(roster_.displayName(address), text, kContactRequestButton);
    }
}

void XMPPCommunicator::streamDidConnect(platform::XmppStream& /*stream*/) {
    logLine("== xmppStreamDidConnect ==");
    // Connected is not logged in: a new stream starts without an authenticated account, whatever
    // the previous one had.
    isLogined_ = false;
    isXmppConnected_ = true;
    if (const auto target = delegate()) {
        target->didConnect(*this, true, std::nullopt);
    }
}

// Both flags are cleared before anyone is told, so the delegate and the observers already see the
// closed state. The reason is logged but not passed on.
void XMPPCommunicator::streamDidDisconnect(platform::XmppStream& /*stream*/, const std::string& reason) {
    logFormat("== xmppStreamDidDisconnect == %@", reason);
    isLogined_ = false;
    isXmppConnected_ = false;
    if (const auto target = delegate()) {
        target->didConnect(*this, false, std::nullopt);
    }
    platform::NotificationCenter::defaultCenter().post(kChatConnectionFailed);
}

void XMPPCommunicator::streamDidAuthenticate(platform::XmppStream& /*stream*/) {
    logLine("== xmppStreamDidAuthenticate ==");
    // Set first, so that the delegate and the observers of kChatDidLogin find the account logged
    // in.
    isLogined_ = true;
    goOnline();
    stream_.sendElement(ChatRoster::fetchRequest());
    if (const auto target = delegate()) {
        target->didLogin(*this, true, std::nullopt);
    }
    platform::NotificationCenter::defaultCenter().post(kChatDidLogin);
}

void XMPPCommunicator::streamDidNotAuthenticate(platform::XmppStream& /*stream*/,
                                                const XmppElement& /*failure*/) {
    logLine("== didNotAuthenticate ==");
    isLogined_ = false;
    if (const auto target = delegate()) {
        target->didLogin(*this, false, std::nullopt);
    }
    // The same notification as for a lost stream, though here isXmppConnected_ stays as it was:
    // the login failed, not the connection.
    platform::NotificationCenter::defaultCenter().post(kChatConnectionFailed);
}

void XMPPCommunicator::streamDidRegister(platform::XmppStream& /*stream*/) {
    logLine("== xmppStreamDidRegister ==");
    if (const auto target = delegate()) {
        target->didRegister(*this, true, std::nullopt);
    }
}

void XMPPCommunicator::streamDidNotRegister(platform::XmppStream& /*stream*/, const XmppElement& /*error*/) {
    logLine("== didNotRegister ==");
    if (const auto target = delegate()) {
        target->didRegister(*this, false, std::nullopt);
    }
}

void XMPPCommunicator::streamDidReceiveMessage(platform::XmppStream& /*stream*/, const XmppElement& message) {
    // Stanzas of another type or without a body, such as typing notices, end here and are not
    // stored as messages.
    if (message.attribute("type") != "chat" || !message.child("body")) {
        return;
    }
    if (!isFromAgent(message)) {
        logFormat("== message from %@ dropped: not the chat agent ==", message.attribute("from"));
        return;
    }
    // Read once, so that all records of one stanza are treated alike.
    const bool active = isApplicationActive();
    for (const auto& record : parseMessage(message)) {
        // An inactive application announces the message and still hands it on, so that it is stored.
        if (!active) {
            announce(record);
        }
        if (const auto target = delegate()) {
            target->didReceiveMessage(*this, record);
        }
    }
}

void XMPPCommunicator::streamDidReceivePresence(platform::XmppStream& /*stream*/,
                                                const XmppElement& presence) {
    logFormat("== didReceivePresence == %@", presence.toXml());
    if (presence.attribute("type") == "subscribe") {
        showContactRequest(presence);
    }
    // A subscribe request goes through here as well, after its alert; the delegate is called if
    // the wire format yields a record.
    const auto record = parsePresense(presence);
    if (const auto target = delegate(); target && record) {
        target->didReceivePresence(*this, *record);
    }
}

void XMPPCommunicator::streamDidReceiveIq(platform::XmppStream& /*stream*/, const XmppElement& iq) {
    logFormat("== didReceiveIQ == %@", iq.toXml());
    // The account's own bare address goes along with the items. What the roster holds supplies the
    // names and texts of showContactRequest.
    roster_.takeItems(iq, platform::bareJid(stream_.myJid()));
}

// Logged and nothing more: the flags change when the stream reports its disconnect.
void XMPPCommunicator::streamDidReceiveError(platform::XmppStream& /*stream*/, const XmppElement& error) {
    logFormat("== didReceiveError == %@", error.toXml());
}

}  // namespace vorn::chat
