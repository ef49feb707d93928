/*
 * Runs one chat account as an automatic responder on top of an XMPP stream. The stream's callbacks
 * carry the login forward: connecting leads to a registration attempt, either outcome of that
 * leads to authentication, and success leads to an announced presence. Incoming messages are
 * parsed into a record, filtered, and answered on the same stream, while answers to forms enter
 * from outside through answerForm and are built by hand. The online flag follows the account's own
 * presence and falls again on a disconnect.
 */
#include "apps/vornia-chat-agent/ChatAgent.h"

#include <chrono>

#include "Platform/Foundation/Strings.h"

namespace vorn::agent {
namespace {

using platform::Dictionary;
using platform::XmppElement;

XmppElement property(std::string_view name, std::string_view value) {
    XmppElement element("property");
    element.addChild(XmppElement("name").setText(name));
    element.addChild(XmppElement("value").setAttribute("type", "string").setText(value));
    return element;
}

// Milliseconds since the system clock's epoch as decimal text: a moment 1.5 seconds after it gives
// "1500".
std::string nowInMilliseconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

ChatAgent::ChatAgent(platform::XmppStreamSettings settings, std::string password, Log log)
    : wire_(settings.domain),
      password_(std::move(password)),
      log_(std::move(log)),
      stream_(std::move(settings)) {
    stream_.setDelegate(this);
    stream_.setMyJid(wire_.jid(kUserName));
    stream_.setAutoReconnect(true);
}

bool ChatAgent::start() {
    if (!stream_.connect()) {
        say("cannot connect: " + stream_.connectError());
        return false;
    }
    return true;
}

std::string ChatAgent::answerTo(const Dictionary& message) {
    // The attachment is looked at first, so a picture that also carries text is thanked for and
    // its text is not echoed.
    if (!platform::stringForKey(message, "attachment").empty()) {
        return "图片已收到，谢谢！";
    }
    return "您好，已收到您的消息：" + platform::stringForKey(message, "body");
}

void ChatAgent::answerForm(const std::string& userName, const std::string& tabId, const std::string& formId,
                           const std::string& text) {
    // All three are needed to route the answer: the user name becomes the address, and the tab and
    // form ids go into the properties below.
    if (userName.empty() || formId.empty() || tabId.empty()) {
        say("a form without its sender, id or tab gets no answer");
        return;
    }
    XmppElement message("message");
    message.setAttribute("type", "chat").setAttribute("to", wire_.jid(userName));
    message.addChild(XmppElement("body").setText(text));
    XmppElement properties("properties", chat::kMessagePropertiesNs);
    properties.addChild(property("customizeTabId", tabId));
    properties.addChild(property("title", text));
    properties.addChild(property("sendDate", nowInMilliseconds()));
    properties.addChild(property("mT", "3"));
    properties.addChild(property("mK", formId));
    message.addChild(properties);
    stream_.sendElement(message);
    say("answered form " + formId + " of " + userName);
}

void ChatAgent::streamDidConnect(platform::XmppStream& stream) {
    // A first run registers the account; later runs find it there and the attempt fails harmlessly.
    stream.registerWithPassword(password_);
}

void ChatAgent::streamDidDisconnect(platform::XmppStream& /*stream*/, const std::string& reason) {
    // With reconnecting switched on, a later login has to earn the flag again through its own
    // presence. The count of answered messages carries on.
    online_ = false;
    say("disconnected: " + reason);
}

void ChatAgent::streamDidRegister(platform::XmppStream& stream) {
    stream.authenticateWithPassword(password_);
}

void ChatAgent::streamDidNotRegister(platform::XmppStream& stream, const platform::XmppElement& /*error*/) {
    // A refusal is expected when the account exists already, so the login is tried all the same. A
    // wrong password then surfaces in streamDidNotAuthenticate.
    stream.authenticateWithPassword(password_);
}

void ChatAgent::streamDidAuthenticate(platform::XmppStream& stream) {
    stream.sendElement(XmppElement("presence"));
}

// The server hands the agent its own presence back once it counts it available: only then are messages
// to the agent delivered rather than dropped.
void ChatAgent::streamDidReceivePresence(platform::XmppStream& /*stream*/,
                                         const platform::XmppElement& presence) {
    // Comparing bare addresses ignores the resource after the slash. In XMPP a presence without a
    // type means available, and the check of online_ keeps repeated presences from being logged
    // again.
    if (!online_ && platform::bareJid(presence.attribute("from")) == wire_.jid(kUserName) &&
        presence.attribute("type").empty()) {
        online_ = true;
        say("online as " + wire_.jid(kUserName));
    }
}

void ChatAgent::streamDidNotAuthenticate(platform::XmppStream& /*stream*/,
                                         const platform::XmppElement& /*failure*/) {
    say("the agent's password was refused");
}

void ChatAgent::streamDidReceiveMessage(platform::XmppStream& /*stream*/,
                                        const platform::XmppElement& message) {
    const Dictionary record = wire_.parseMessage(message, std::chrono::system_clock::now());
    const std::string from = platform::stringForKey(record, "from");
    // A picture may come without text, so a message counts as empty only when both fields are.
    const bool saysNothing = platform::stringForKey(record, "body").empty() &&
                             platform::stringForKey(record, "attachment").empty();
    if (platform::stringForKey(record, "type") != "chat" || from.empty() || saysNothing) {
        return;  // errors, receipts and empty messages get no answer
    }
    // The tab id is carried over from the incoming message, so the answer names the same tab as
    // the question.
    const Dictionary answer{{"to", from},
                            {"body", answerTo(record)},
                            {"customizetabid", platform::stringForKey(record, "customizetabid")},
                            {"senddate", nowInMilliseconds()}};
    stream_.sendElement(wire_.outgoingMessage(answer, kUserName));
    // Counts answers to chat messages only; answerForm leaves it alone.
    ++answered_;
    say("answered " + from);
}

void ChatAgent::say(const std::string& line) const {
    // Calling an empty std::function throws, and the log is optional.
    if (log_) {
        log_(line);
    }
}

}  // namespace vorn::agent
