/*
 * Copies a stored push message into a fresh dictionary; the row with a key is the plain row plus
 * one entry, so a field added to the plain row reaches both kinds of list.
 */
#include "Classes/Modules/Message/PushMessageRows.h"

#include "Classes/Vornia_Foundation/Storage/OptionalText.h"

namespace vorn {

platform::Dictionary messageRow(const VornPushMessage& message) {
    return platform::Dictionary{
        {"Title", valueOfText(message.title)}, {"Symbol", message.symbol == VornPushMessage::kUnread},
        {"Time", valueOfText(message.time)},   {"TabId", valueOfText(message.tabId)},
        {"Body", valueOfText(message.body)},   {"ID", message.ID}};
}

platform::Dictionary messageRowWithKey(const VornPushMessage& message) {
    platform::Dictionary row = messageRow(message);
    row["Key"] = valueOfText(message.key);
    return row;
}

}  // namespace vorn
