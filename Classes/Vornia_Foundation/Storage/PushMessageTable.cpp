/*
 * Stores push messages in a capped table and holds those it cannot write in memory, mirrored to
 * the data folder. A new message first joins the held list, which is then written in one
 * transaction with the trimming, so the list reaches the table whole or stays held whole. Held
 * messages have ids below zero; once stored, a map leads from such an id to its row, so an id
 * handed out earlier still works. Reading the list, deleting and marking try to store the held
 * messages first, and the counts add those still held to the rows.
 */
#include "Classes/Vornia_Foundation/Storage/PushMessageTable.h"

#include <algorithm>

#include "Classes/Vornia_Foundation/Storage/UnstoredRecords.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {

using platform::logFormat;

namespace {

// Reads table rows and the records of recordOf alike, so the column names here, in recordOf and in
// insertRow must stay the same. A record has no id; hold gives the message one.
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

// A held message as the data folder keeps it until its row is written (UnstoredRecords.h): under its
// columns' names, so that it reads back as a row does (without an id).
Dictionary recordOf(const VornPushMessage& message) {
    Dictionary record = {{"symbol", message.symbol}, {"mtype", message.type}};
    setTextForKey(record, "title", message.title);
    setTextForKey(record, "time", message.time);
    setTextForKey(record, "tabId", message.tabId);
    setTextForKey(record, "body", message.body);
    setTextForKey(record, "link", message.attachment);
    setTextForKey(record, "mkey", message.key);
    return record;
}

}  // namespace

// The statement leaves an existing table as it is, so a column added to it reaches new tables
// only. The two indexed columns are those that markMessagesWithKey and the unread count search by.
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
    // The table has no column for the badge, so only the message answered here carries it; one
    // read back from a row or a record does not.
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

std::optional<std::int64_t> PushMessageTable::savePushMessage(const VornPushMessage& message) {
    // Messages of an earlier run are taken in before the new one, so that they get the lower row
    // ids and the list keeps the order of arrival.
    takeEarlierUnstored();
    hold(message);
    storeHeldMessages();
    return loadUnReadPushMessageCount();
}

void PushMessageTable::hold(const VornPushMessage& message) {
    VornPushMessage held = message;
    // Counts down from zero: the first held message is -1, the next -2. Such ids cannot be
    // mistaken for the row ids, which rowIdOf takes to be zero or above.
    held.ID = --lastHeldId_;
    held_.push_back(std::move(held));
    if (held_.size() > static_cast<std::size_t>(kMaximumRows)) {
        held_.erase(held_.begin());  // the cap would push it out of the table as well
    }
}

void PushMessageTable::takeEarlierUnstored() {
    for (const Dictionary& record : UnstoredRecords::shared().takeEarlier(table_)) {
        hold(messageFromRow(record));
    }
}

void PushMessageTable::keepHeldOnDisk() {
    std::vector<Dictionary> records;
    records.reserve(held_.size());
    for (const VornPushMessage& message : held_) {
        records.push_back(recordOf(message));
    }
    // The whole held list is handed over each time, so this has to follow each change of held_ or
    // of a message in it; otherwise the next start would take back an outdated list.
    heldOnDisk_ = UnstoredRecords::shared().keep(table_, records);
}

bool PushMessageTable::storeHeldMessages() {
    takeEarlierUnstored();
    if (held_.empty()) {
        return true;
    }
    std::vector<std::int64_t> rowIds;
    const bool stored = inTransaction([&] {
        // Emptied at the start, so that the ids pair with held_ one to one even if the block is
        // run more than once.
        rowIds.clear();
        for (const VornPushMessage& message : held_) {
            if (!insertRow(message)) {
                return false;
            }
            // Asked right after its own insert, since the next one replaces the value.
            rowIds.push_back(db()->lastInsertRowId());
        }
        // Trimming belongs to the transaction: if it fails, the inserts are undone too and the
        // messages stay held. As held_ is itself limited to the cap, the rows just added are not
        // the ones trimmed.
        return keepNewestRows();
    });
    if (!stored) {
        keepHeldOnDisk();
        UnstoredRecords::shared().logHeld(table_, held_.size(), "push messages", heldOnDisk_);
        return false;
    }
    // Must come before held_ is cleared, which is where the old ids are. If -1 and -2 became rows
    // 41 and 42, a list still showing -1 can delete or mark row 41.
    for (std::size_t n = 0; n < held_.size(); ++n) {
        rowIdOfHeld_[held_[n].ID] = rowIds[n];
    }
    held_.clear();
    // With nothing held, this makes the data folder forget the messages. It waits until the
    // transaction has succeeded, so that they are not dropped from the disk before the table has
    // them.
    keepHeldOnDisk();
    return true;
}

void PushMessageTable::storeHeldMessagesAtTheEnd() {
    if (!storeHeldMessages()) {
        UnstoredRecords::shared().logHeldAtTheEnd(table_, held_.size(), "push messages", heldOnDisk_);
    }
}

// No id is given, so SQLite assigns the row id. The texts are filtered only here; a held message
// and its record keep them as received.
bool PushMessageTable::insertRow(const VornPushMessage& message) {
    return insert(Dictionary{{"tabId", filterValue(valueOfText(message.tabId))},
                             {"time", filterValue(valueOfText(message.time))},
                             {"title", filterValue(valueOfText(message.title))},
                             {"body", filterValue(valueOfText(message.body))},
                             {"symbol", message.symbol},
                             {"mtype", message.type},
                             {"link", filterValue(valueOfText(message.attachment))},
                             {"mkey", filterValue(valueOfText(message.key))}},
                  table_);
}

bool PushMessageTable::keepNewestRows() {
    // Keeps the newest rows only, however far above the cap the table was; the newest row beyond the cap
    // is found through the primary key, so nothing is counted.
    return executeUpdate(
        platform::format("DELETE FROM %@ WHERE id <= (SELECT id FROM %@ ORDER BY id DESC LIMIT 1 OFFSET ?)",
                         table_, table_),
        {kMaximumRows});
}

std::optional<std::int64_t> PushMessageTable::loadPushMessageCount() {
    const auto stored = lookUpCount(SQL("SELECT count(*) FROM %@", table_));
    return stored ? std::optional(*stored + static_cast<std::int64_t>(held_.size())) : std::nullopt;
}

std::optional<std::int64_t> PushMessageTable::loadUnReadPushMessageCount() {
    // The held messages are compared with kUnread and the rows with a literal 1, so the two have
    // to stay equal.
    const auto heldUnread = std::ranges::count(held_, VornPushMessage::kUnread, &VornPushMessage::symbol);
    const auto stored = lookUpCount(SQL("SELECT count(*) FROM %@ WHERE symbol = 1", table_));
    return stored ? std::optional(*stored + heldUnread) : std::nullopt;
}

std::optional<std::vector<VornPushMessage>> PushMessageTable::loadAllPushMessage() {
    storeHeldMessages();
    const auto rows = lookUp(SQL("SELECT * FROM %@ ORDER BY id DESC", table_));
    if (!rows) {
        return std::nullopt;
    }
    // Held messages stand oldest first, so they are copied backwards to come out newest first,
    // ahead of the rows.
    std::vector<VornPushMessage> messages(held_.rbegin(), held_.rend());
    for (const Dictionary& row : *rows) {
        messages.push_back(messageFromRow(row));
    }
    return messages;
}

bool PushMessageTable::deletePushMessageById(std::int64_t id) {
    storeHeldMessages();
    // Looked up after the attempt to store: a message still held is erased from memory and disk,
    // while one just written is found through rowIdOf. A negative id known to neither answers
    // false.
    if (heldMessage(id) != nullptr) {
        std::erase_if(held_, [id](const VornPushMessage& message) { return message.ID == id; });
        keepHeldOnDisk();
        return true;
    }
    const auto rowId = rowIdOf(id);
    return rowId && remove("id", *rowId, table_);
}

std::optional<std::int64_t> PushMessageTable::markMessage(std::int64_t id, bool unread, bool onlyTypeZero) {
    storeHeldMessages();
    const std::int64_t symbol = unread ? VornPushMessage::kUnread : VornPushMessage::kRead;
    if (VornPushMessage* held = heldMessage(id)) {
        if (!onlyTypeZero || held->type == 0) {
            held->symbol = symbol;
            keepHeldOnDisk();
        }
    } else if (const auto rowId = rowIdOf(id)) {
        const Dictionary values{{"symbol", symbol}};
        onlyTypeZero ? update(values, "id", *rowId, 0, table_)
                     : update(values, Dictionary{{"id", *rowId}}, table_);
    }
    // The count is read afresh whether or not a message was found or changed, so an unknown id
    // just gives the current count.
    return loadUnReadPushMessageCount();
}

std::optional<std::int64_t> PushMessageTable::markMessagesWithKey(std::string_view key, bool unread) {
    storeHeldMessages();
    const std::int64_t symbol = unread ? VornPushMessage::kUnread : VornPushMessage::kRead;
    bool heldChanged = false;
    for (VornPushMessage& held : held_) {
        // A held message without a key matches no key, not even an empty one.
        if (held.key == key) {
            held.symbol = symbol;
            heldChanged = true;
        }
    }
    if (heldChanged) {
        keepHeldOnDisk();
    }
    // Runs even when held messages matched, since stored rows may have the same key.
    update(Dictionary{{"symbol", symbol}}, Dictionary{{"mkey", std::string(key)}}, table_);
    return loadUnReadPushMessageCount();
}

std::optional<std::int64_t> PushMessageTable::rowIdOf(std::int64_t id) const {
    if (id >= 0) {
        return id;
    }
    const auto stored = rowIdOfHeld_.find(id);
    return stored == rowIdOfHeld_.end() ? std::nullopt : std::optional(stored->second);
}

// The pointer leads into held_ and is good only until that list changes, so look up again after
// storing or holding.
VornPushMessage* PushMessageTable::heldMessage(std::int64_t id) {
    const auto found = std::ranges::find(held_, id, &VornPushMessage::ID);
    return found == held_.end() ? nullptr : &*found;
}

}  // namespace vorn
