// The device account's chat contacts as the service keeps them: the name given to each address. It is
// fetched once logged in and follows the service's roster pushes; the chat reads it only to name who
// asks to become a contact.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Platform/Chat/XmppElement.h"

namespace vorn::chat {

using platform::XmppElement;

class ChatRoster {
  public:
    static constexpr const char* kRosterNs = "jabber:iq:roster";

    // The request that fetches the whole roster.
    static XmppElement fetchRequest();

    // Takes the items of the fetch's result or of a roster push, and answers whether the IQ was one.
    // A push counts only from the account itself (`ownAddress`, a bare address) or from the server.
    bool takeItems(const XmppElement& iq, std::string_view ownAddress);

    // The name the roster gives a bare address, or the address itself.
    std::string displayName(const std::string& address) const;
    // "Buddy request from <name>", with " <address>" after a name that is not the address.
    std::string contactRequestText(const std::string& address) const;

    void clear() { names_.clear(); }

  private:
    std::map<std::string, std::string> names_;  // bare address → name (possibly empty)
};

}  // namespace vorn::chat
