#include "Classes/Vornia_Foundation/Storage/PushMessageTable.h"

#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

VornPushMessage messageFromRow(const Dictionary& row) {
    VornPushMessage message;
    message.ID = platform::integerForKey(row, "id");
    message.symbol = platform::integerForKey(row, "symbol");
    message.type = platform::integerForKey(row, "mtype");
    message.title = textForKey(row, "title");
    message.time = textForKey(row, "time");
    message.tabId = textForKey(row, "tabId");
    message.body = textForKey(row, "body");
    message.attachment = textForKey(row, "link");
    message.key = textForKey(row, "mkey");
    return message;
}

}  // namespace

std::vector<std::string> PushMessageTable::messageTableStatements(std::string_view table) {
    return tableStatements(
        "CREATE TABLE IF NOT EXISTS %@(id integer primary key,title text,time text,tabId text,body text,link "
        "text,symbol int,mtype int,mkey text)",
        table, {"mkey", "symbol"});
}

VornPushMessage PushMessageTable::messageFromPayload(const Dictionary& payload) {
    const Dictionary& aps = platform::dictionaryForKey(payload, "aps");
    VornPushMessage message;
    message.tabId = textForKey(payload, "tabID");
    message.body = textForKey(payload, "mainBody");
    message.attachment = textForKey(payload, "attachment");
    message.type = platform::integerForKey(payload, "mT");
    message.key = textForKey(payload, "mK");
    message.badge = platform::integerForKey(aps, "badge");
    message.title = textForKey(aps, "alert");
    message.time = platform::currentDateText();
    message.symbol = VornPushMessage::kUnread;
    return message;
}

VornPushMessage PushMessageTable::receivePushNotification(const Dictionary& payload) {
    VornPushMessage message = messageFromPayload(payload);
    savePushMessage(message);
    return message;
}

VornPushMessage PushMessageTable::receivePushNotificationWhenResignActive(const Dictionary& launchOptions) {
    return receivePushNotification(
        platform::dictionaryForKey(launchOptions, kLaunchOptionsRemoteNotificationKey));
}

std::int64_t PushMessageTable::savePushMessage(const VornPushMessage& message) {
    insert(Dictionary{{"tabId", filterValue(valueOfText(message.tabId))},
                      {"time", filterValue(valueOfText(message.time))},
                      {"title", filterValue(valueOfText(message.title))},
                      {"body", filterValue(valueOfText(message.body))},
                      {"symbol", message.symbol},
                      {"mtype", message.type},
                      {"link", filterValue(valueOfText(message.attachment))},
                      {"mkey", filterValue(valueOfText(message.key))}},
           table_);
    // Keeps the newest rows only, however far above the cap the table was; the newest row beyond the cap
    // is found through the primary key, so nothing is counted.
    executeUpdate(
        platform::format("DELETE FROM %@ WHERE id <= (SELECT id FROM %@ ORDER BY id DESC LIMIT 1 OFFSET ?)",
                         table_, table_),
        {kMaximumRows});
    return loadUnReadPushMessageCount();
}

std::int64_t PushMessageTable::loadPushMessageCount() {
    return countOf(SQL("SELECT count(*) FROM %@", table_));
}

std::int64_t PushMessageTable::loadUnReadPushMessageCount() {
    return countOf(SQL("SELECT count(*) FROM %@ WHERE symbol = 1", table_));
}

std::vector<VornPushMessage> PushMessageTable::loadAllPushMessage() {
    std::vector<VornPushMessage> messages;
    for (const Dictionary& row : queryByConfition(SQL("SELECT * FROM %@ ORDER BY id DESC", table_))) {
        messages.push_back(messageFromRow(row));
    }
    return messages;
}

bool PushMessageTable::deletePushMessageById(std::int64_t id) {
    return remove("id", id, table_);
}

std::int64_t PushMessageTable::markRows(bool unread, const Dictionary& conditions) {
    update(Dictionary{{"symbol", unread ? VornPushMessage::kUnread : VornPushMessage::kRead}}, conditions,
           table_);
    return loadUnReadPushMessageCount();
}

}  // namespace vorn
