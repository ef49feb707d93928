/*
 * Builds the roster request and folds the answers into a map from bare address to name, from which
 * the naming methods read. The fetch's result and later pushes enter through the same method: a
 * result replaces the map, a push changes only the addresses it lists.
 */
#include "Classes/Modules/Chat/ChatRoster.h"

#include "Platform/Foundation/Strings.h"

namespace vorn::chat {

namespace {

// Sent with the fetch and compared in takeItems, so that the result of another request is not
// taken for the roster.
constexpr const char* kFetchId = "vorn-roster";

}  // namespace

XmppElement ChatRoster::fetchRequest() {
    XmppElement iq("iq");
    iq.setAttribute("type", "get").setAttribute("id", kFetchId).addChild(XmppElement("query", kRosterNs));
    return iq;
}

bool ChatRoster::takeItems(const XmppElement& iq, std::string_view ownAddress) {
    const XmppElement* query = iq.child("query", kRosterNs);
    const std::string type = iq.attribute("type");
    const std::string from = platform::bareJid(iq.attribute("from"));
    const bool isFetchResult = type == "result" && iq.attribute("id") == kFetchId;
    // Anyone else could otherwise rename the device's contacts.
    const bool isPush = type == "set" && (from.empty() || platform::equalsIgnoringCase(from, ownAddress));
    if (!query || !(isFetchResult || isPush)) {
        return false;
    }
    // A result is the whole roster, so a contact missing from it must not survive from an earlier
    // fetch.
    if (isFetchResult) {
        names_.clear();
    }
    for (const XmppElement& item : query->children()) {
        const std::string address = platform::bareJid(item.attribute("jid"));
        if (item.name() != "item" || address.empty()) {
            continue;
        }
        if (item.attribute("subscription") == "remove") {
            names_.erase(address);
        } else {
            names_[address] = item.attribute("name");
        }
    }
    return true;
}

std::string ChatRoster::displayName(const std::string& address) const {
    const auto found = names_.find(address);
    // An entry with an empty name counts as unnamed and gives the address, just as an unknown
    // address does.
    return found == names_.end() || found->second.empty() ? address : found->second;
}

std::string ChatRoster::contactRequestText(const std::string& address) const {
    const std::string name = displayName(address);
    return name == address ? platform::format("Buddy request from %@", name)
                           : platform::format("Buddy request from %@ <%@>", name, address);
}

}  // namespace vorn::chat
