// The chat's wire form: the outgoing message with its eight string properties in the message-properties
// namespace, and the incoming message and presence turned into records. Addresses are a user name and
// the chat domain suffix ("@" and the chat domain).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Chat/XmppElement.h"
#include "Platform/Foundation/Value.h"

namespace vorn::chat {

using platform::Dictionary;
using platform::XmppElement;

inline constexpr const char* kMessagePropertiesNs = "http://www.jivesoftware.com/xmlns/xmpp/properties";

class ChatWireFormat {
  public:
    explicit ChatWireFormat(std::string domain) : suffix_("@" + std::move(domain)) {}

    const std::string& domainSuffix() const { return suffix_; }
    std::string jid(std::string_view userName) const { return std::string(userName) + suffix_; }

    // The text before the first "/"; the empty text stays as it is.
    static std::string filterUnavailableString(std::string_view text);
    // Every occurrence of the chat domain suffix removed.
    std::string filterServerNameString(std::string_view text) const;

    // A chat message from `fromUser` to the record's `to`, with the record's body and properties.
    XmppElement outgoingMessage(const Dictionary& record, std::string_view fromUser) const;
    // The plain variant: only a body.
    XmppElement plainMessage(std::string_view body, std::string_view toUser, std::string_view fromUser) const;

    // The record of an incoming chat message; "now" stands in for a missing send date.
    Dictionary parseMessage(const XmppElement& message, std::chrono::system_clock::time_point now) const;
    // None for an error presence.
    std::optional<Dictionary> parsePresence(const XmppElement& presence) const;

    // A "sendDate" property written "yyyy-MM-dd HH:mm:ss" in local time: seconds since 1970, ten digits
    // read as whole seconds and thirteen as seconds and milliseconds; blank means `now`.
    static std::string sendDateText(std::string_view property, std::chrono::system_clock::time_point now);

  private:
    std::string suffix_;
};

}  // namespace vorn::chat
