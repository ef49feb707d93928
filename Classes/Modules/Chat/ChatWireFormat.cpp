/*
 * Translates between the application's records and the XML elements of the chat stream. Outgoing
 * records become a message with a body and a block of named string properties; incoming messages
 * and presences become records whose addresses are cut down to user names. Two tables pair
 * property names with record keys, one for each direction, so a new property has to be entered in
 * each direction it travels. The only state is the domain suffix, fixed at construction.
 */
#include "Classes/Modules/Chat/ChatWireFormat.h"

#include <cmath>
#include <map>

#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::chat {

namespace {

// Pairs a property's name on the wire with its key in the record. The two can differ in letter
// case, as customizeTabId and customizetabid do, so neither can stand in for the other.
struct OutgoingProperty {
    const char* name;
    const char* recordKey;
};

// The order here is the order of the properties in the sent message.
constexpr OutgoingProperty kOutgoingProperties[] = {
    {"appID", "appID"},
    {"token", "token"},
    {"customizeTabId", "customizetabid"},
    {"title", "title"},
    {"uri", "uri"},
    {"sendDate", "senddate"},
    {"attachmentType", "attachmenttype"},
    {"attachment", "attachment"},
};

// Incoming property → record key(s); "customizeTabId" also gives `tabID`, by which the shell routes.
const std::multimap<std::string, std::string, std::less<>> kIncomingProperties = {
    {"title", "title"},
    {"uri", "uri"},
    {"attachmentType", "attachmenttype"},
    {"customizeTabId", "customizetabid"},
    {"customizeTabId", "tabID"},
    {"token", "token"},
    {"mT", "mT"},
    {"mK", "mK"},
};

// Dates beyond the years 1 to 9999 cannot be written; they read as no date, like text that is no number.
constexpr double kLatestSeconds = 253402300799.0;
// The first second of the year 1 in UTC, as the bound above is the last second of the year 9999.
constexpr double kEarliestSeconds = -62135596800.0;

XmppElement property(std::string_view name, std::string_view value) {
    XmppElement element("property");
    element.addChild(XmppElement("name").setText(name));
    XmppElement valueElement("value");
    valueElement.setAttribute("type", "string").setText(value);
    element.addChild(std::move(valueElement));
    return element;
}

// Property name → value; a name given twice keeps its later value.
std::map<std::string, std::string, std::less<>> propertiesOf(const XmppElement& message) {
    std::map<std::string, std::string, std::less<>> values;
    if (const XmppElement* properties = message.child("properties")) {
        for (const auto& item : properties->children()) {
            if (item.name() == "property") {
                values[item.childText("name")] = item.childText("value");
            }
        }
    }
    return values;
}

}  // namespace

std::string ChatWireFormat::filterUnavailableString(std::string_view text) {
    return std::string(text.substr(0, text.find('/')));
}

std::string ChatWireFormat::filterServerNameString(std::string_view text) const {
    return platform::replaceAll(text, suffix_, "");
}

// Starts from plainMessage, so both variants address and carry the body alike, then appends the
// property block after the body.
XmppElement ChatWireFormat::outgoingMessage(const Dictionary& record, std::string_view fromUser) const {
    XmppElement message =
        plainMessage(platform::stringForKey(record, "body"), platform::stringForKey(record, "to"), fromUser);
    XmppElement properties("properties", kMessagePropertiesNs);
    for (const auto& [name, key] : kOutgoingProperties) {
        properties.addChild(property(name, platform::stringForKey(record, key)));
    }
    message.addChild(std::move(properties));
    return message;
}

// Both names must come without a domain: jid appends the suffix unconditionally, so a full address
// would end up with two.
XmppElement ChatWireFormat::plainMessage(std::string_view body, std::string_view toUser,
                                         std::string_view fromUser) const {
    XmppElement message("message");
    message.setAttribute("type", "chat").setAttribute("to", jid(toUser)).setAttribute("from", jid(fromUser));
    message.addChild(XmppElement("body").setText(body));
    return message;
}

std::string ChatWireFormat::sendDateText(std::string_view property,
                                         std::chrono::system_clock::time_point now) {
    const std::string text = platform::trim(property);
    if (text.empty()) {
        return platform::formatDate(now);
    }
    std::string decimal = std::string(property);
    // The length alone picks the unit: "1700000000" becomes "1700000000.000" and "1700000000123"
    // becomes "1700000000.123". Text of another length is parsed as it stands.
    if (property.size() == 10) {
        decimal += ".000";
    } else if (property.size() == 13) {
        decimal = decimal.substr(0, 10) + "." + decimal.substr(10);
    }
    double seconds = platform::doubleValueOfText(decimal);
    // Unusable values become second zero, the 1970 epoch, not the current time. NaN needs the
    // isfinite test, since it compares false with both bounds.
    if (!std::isfinite(seconds) || seconds > kLatestSeconds || seconds < kEarliestSeconds) {
        seconds = 0;
    }
    const auto moment =
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds)));
    return platform::formatDate(moment);
}

// What the message lacks stays out of the record, except for the keys set on every path: senddate,
// time, chat_agent, send and messagetype. A reader can count on those five.
Dictionary ChatWireFormat::parseMessage(const XmppElement& message,
                                        std::chrono::system_clock::time_point now) const {
    Dictionary record = Dictionary::object();
    for (const char* address : {"from", "to"}) {
        if (message.hasAttribute(address)) {
            record[address] = filterServerNameString(filterUnavailableString(message.attribute(address)));
        }
    }
    for (const char* attribute : {"type", "id"}) {
        if (message.hasAttribute(attribute)) {
            record[attribute] = message.attribute(attribute);
        }
    }
    if (message.child("body")) {
        record["body"] = message.childText("body");
    }
    const auto properties = propertiesOf(message);
    // The table is walked by entry, not by received property, so one customizeTabId value fills
    // both of its record keys, and properties not listed are ignored.
    for (const auto& [name, key] : kIncomingProperties) {
        if (const auto found = properties.find(name); found != properties.end()) {
            record[key] = found->second;
        }
    }
    const auto sendDate = properties.find("sendDate");
    const std::string date = sendDateText(sendDate == properties.end() ? "" : sendDate->second, now);
    record["senddate"] = date;
    record["time"] = date;
    record["chat_agent"] = suffix_;
    record["send"] = true;
    const auto attachment = properties.find("attachment");
    // An attachment that is present but empty counts as none: the message keeps type 0, and
    // neither attachment nor imageurl is set.
    const bool hasAttachment = attachment != properties.end() && !attachment->second.empty();
    record["messagetype"] = hasAttachment ? 1 : 0;
    if (hasAttachment) {
        record["attachment"] = attachment->second;
        record["imageurl"] = attachment->second;
    }
    return record;
}

std::optional<Dictionary> ChatWireFormat::parsePresence(const XmppElement& presence) const {
    // XMPP leaves the type out for plain availability, so a missing attribute is written out here
    // and every record returned has a type.
    const std::string type = presence.hasAttribute("type") ? presence.attribute("type") : "available";
    if (type == "error") {
        return std::nullopt;
    }
    Dictionary record = Dictionary::object();
    record["from"] = filterServerNameString(filterUnavailableString(presence.attribute("from")));
    record["to"] = filterServerNameString(filterUnavailableString(presence.attribute("to")));
    record["type"] = filterUnavailableString(type);
    return record;
}

}  // namespace vorn::chat
