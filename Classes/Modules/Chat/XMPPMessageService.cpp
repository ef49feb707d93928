/*
 * Keeps chat messages in one SQL table and, while a row cannot be written, in a held list that is
 * also passed on for keeping on disk. An incoming notification is held first and then stored with
 * every other held message in one transaction; page reads put the held messages after the stored
 * ones, so the caller sees one list. An id given by a caller may belong to a held message or to a
 * row, and rowIdOf tells which. The page reads depend on currentTabID_, which has to be set
 * beforehand, while the form reads take the tab as an argument.
 */
#include "Classes/Modules/Chat/XMPPMessageService.h"

#include <algorithm>
#include <array>

#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Classes/Vornia_Foundation/Storage/ChatMessageTable.h"
#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"
#include "Classes/Vornia_Foundation/Storage/UnstoredRecords.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::chat {

using platform::logFormat;
using platform::logLine;

namespace {

// Record keys written as text, blank ones as "".
constexpr std::array kTextKeys = {
    "from",           "to",       "type",  "id",      "body",       "time",
    "imageurl",       "saveurl",  "uri",   "title",   "attachment", "attachmenttype",
    "customizetabid", "senddate", "token", "filename"};
// Record keys written as they are; a missing one leaves its column NULL.
constexpr std::array kPlainKeys = {"isfailed", "send", "messagetype", "chat_agent"};

// The SQL conditions below spell this value out as a literal 3, so the two have to change
// together.
constexpr int kFormMessageType = 3;

// updateMessage pastes the caller's keys into its SQL text as column names, and this test keeps a
// key without a column out of the statement.
bool isRecordKey(std::string_view key) {
    return key == "coreid" || std::find(kTextKeys.begin(), kTextKeys.end(), key) != kTextKeys.end() ||
           std::find(kPlainKeys.begin(), kPlainKeys.end(), key) != kPlainKeys.end();
}

Rows recordsFromRows(const Rows& rows) {
    Rows records;
    records.reserve(rows.size());
    for (const auto& row : rows) {
        records.push_back(ChatMessageTable::recordFromRow(row));
    }
    return records;
}

// Takes the rows by value so that the front one can be moved out instead of copied. An empty list
// gives none.
std::optional<Dictionary> firstOf(Rows rows) {
    if (rows.empty()) {
        return std::nullopt;
    }
    return std::move(rows.front());
}

// The columns of a record and the values written to them.
struct RowValues {
    // The two lists run in step: values[n] belongs to columns[n]. insertRow pairs them through its
    // placeholders and listedRecord by index.
    std::vector<std::string> columns;
    SqlArguments values;
};

// Gives the same 20 columns for any record, 16 text ones and 4 plain ones, with "from" going to
// "zfrom" and so on. Keys outside the two lists, such as "mT", are dropped, and "coreid" is left
// out because the row's id is read from the database after the insert.
RowValues rowOf(const Dictionary& record) {
    RowValues row;
    for (const char* key : kTextKeys) {
        row.columns.push_back(std::string("z") + key);
        row.values.push_back(XMPPMessageService::filterValue(platform::valueForKey(record, key)));
    }
    for (const char* key : kPlainKeys) {
        row.columns.push_back(std::string("z") + key);
        const Dictionary& value = platform::valueForKey(record, key);
        row.values.push_back(platform::isAbsent(value) ? Dictionary() : value);
    }
    return row;
}

// A held message as a stored row of it reads: a NULL column has no key, and a flag reads as a number.
Dictionary listedRecord(const HeldChatMessages::Held& held) {
    // Going through rowOf gives a held message the same blank filtering and the same set of keys
    // as a row written from it.
    const RowValues row = rowOf(held.record);
    Dictionary record = Dictionary::object();
    for (std::size_t n = 0; n < row.columns.size(); ++n) {
        const Dictionary& value = row.values[n];
        if (value.is_null()) {
            continue;
        }
        record[ChatMessageTable::keyOfColumn(row.columns[n])] =
            value.is_boolean() ? Dictionary(value.get<bool>() ? 1 : 0) : value;
    }
    // The held id takes the place of the row id, so a caller can hand it back to updateMessage,
    // deleteMessage or a page read.
    record["coreid"] = held.id;
    return record;
}

// A form sent from here has the same message type, so the "receive" test is what tells a reply
// from the form it answers.
bool isFormReply(const Dictionary& record) {
    return platform::integerForKey(record, "messagetype") == kFormMessageType &&
           platform::stringForKey(record, "type") == "receive";
}

// Serves both the title stored by updateFormMessageStatus and the one withHeldReplies puts on a
// read copy, so an answered form looks the same whether its reply is a row or still held.
std::string formReplyText() {
    return MultiLanguageManager::shareMultiLanguageManager().getStringByKey("FLEXI_FORM_REPLY");
}

}  // namespace

XMPPMessageService& XMPPMessageService::sharedService() {
    return sharedInstanceOfEnvironment<XMPPMessageService>();
}

XMPPMessageService::XMPPMessageService() {
    // Listening starts when the service is made, so a message posted before that does not reach
    // it. The handler captures this, so the object must stay in place for as long as the
    // observation lasts.
    observations_.observe(kDidReceiveXMPPMessage, [this](const platform::Notification& notification) {
        saveXMPPMessage(notification);
    });
}

void XMPPMessageService::initService() {
    createTable(ChatMessageTable::kCreateStatement, kTable);
}

void XMPPMessageService::clear() {
    executeOnShortConnection(SQL("DELETE FROM %@", kTable));
    initService();
}

Dictionary XMPPMessageService::filterValue(const Dictionary& value) {
    return blankFilteredValue(value);
}

// Gives the record as stored, or none when any part fails, and then none of the inserts stay.
// Unlike an incoming message, the record is not held after a failure: the caller has to act on the
// empty result.
std::optional<Dictionary> XMPPMessageService::saveMessage(const Dictionary& record) {
    takeEarlierUnstored();
    std::vector<std::int64_t> heldRows;
    std::optional<Dictionary> stored;
    // The held messages go first, so that the list keeps the order in which messages came; the row is
    // read back by its own id (after a failed insert, "the newest row" would be another one), and one
    // that cannot be read back is taken out again with the transaction.
    const bool done = inTransaction([&] {
        if (!insertHeldRows(heldRows) || !insertRow(record)) {
            return false;
        }
        const auto rows =
            lookUp(SQL("SELECT * FROM %@ WHERE zcoreid = ?", kTable), {db()->lastInsertRowId()});
        if (!rows || rows->empty()) {
            return false;
        }
        stored = ChatMessageTable::recordFromRow(rows->front());
        return true;
    });
    if (!done) {
        return std::nullopt;
    }
    // Done only after the transaction has succeeded, since row ids from one taken back must not be
    // tied to held messages. The copy on disk is then renewed, or a later run would take up the
    // messages just stored a second time.
    held_.wereStored(heldRows);
    keepHeldOnDisk();
    return stored;
}

// Has to run before a new record is held or inserted, so that messages left by an earlier run come
// before it in the list and in the table.
void XMPPMessageService::takeEarlierUnstored() {
    for (Dictionary& record : UnstoredRecords::shared().takeEarlier(kTable)) {
        held_.hold(std::move(record));
    }
}

// Passes the whole list rather than a change to it, so an empty list is passed on as well once
// everything is stored. The result is remembered in heldOnDisk_ for the log lines about held
// messages.
void XMPPMessageService::keepHeldOnDisk() {
    std::vector<Dictionary> records;
    records.reserve(held_.size());
    for (const HeldChatMessages::Held& held : held_.all()) {
        records.push_back(held.record);
    }
    heldOnDisk_ = UnstoredRecords::shared().keep(kTable, records);
}

// Values are bound as arguments; the column names in the SQL text come from the fixed key lists
// through rowOf, with one placeholder for each.
bool XMPPMessageService::insertRow(const Dictionary& record) {
    const RowValues row = rowOf(record);
    const std::string sql =
        platform::format("INSERT INTO %@ (%@) VALUES (%@)", kTable, filterColumns(row.columns),
                         filterParamsCount(static_cast<std::int64_t>(row.columns.size())));
    return executeUpdate(sql, row.values);
}

// Must run inside the caller's transaction: a false return can leave earlier rows inserted, and
// the transaction takes them back. rowIds is cleared first, so that its nth entry belongs to the
// nth held message even if an earlier attempt had filled it.
bool XMPPMessageService::insertHeldRows(std::vector<std::int64_t>& rowIds) {
    rowIds.clear();
    for (const HeldChatMessages::Held& held : held_.all()) {
        if (!insertRow(held.record)) {
            return false;
        }
        rowIds.push_back(db()->lastInsertRowId());
        // A form is marked answered with its reply kept, never before: its record shows the stored replies.
        const std::string formId = platform::stringForKey(held.record, "id");
        const std::string tabId = platform::stringForKey(held.record, "customizetabid");
        // A reply without a form id or tab is still stored and just marks no form. Without the
        // blank tests, updateFormMessageStatus would return false for it and one such reply would
        // keep the whole held list from being stored.
        if (isFormReply(held.record) && !platform::isBlank(formId) && !platform::isBlank(tabId) &&
            !updateFormMessageStatus(formId, tabId)) {
            return false;
        }
    }
    return true;
}

// All or nothing: if the third of three held messages fails, the first two are taken back as well
// and all three stay held in their order. Nothing to store counts as success.
bool XMPPMessageService::storeHeldMessages() {
    takeEarlierUnstored();
    if (held_.empty()) {
        return true;
    }
    std::vector<std::int64_t> rowIds;
    if (!inTransaction([&] { return insertHeldRows(rowIds); })) {
        keepHeldOnDisk();
        UnstoredRecords::shared().logHeld("chat store", held_.size(), "received messages", heldOnDisk_);
        return false;
    }
    held_.wereStored(rowIds);
    keepHeldOnDisk();
    return true;
}

void XMPPMessageService::storeHeldMessagesAtTheEnd() {
    // If this last attempt fails, storeHeldMessages has just renewed heldOnDisk_, so the closing
    // log line tells the current state of the copy on disk.
    if (!storeHeldMessages()) {
        UnstoredRecords::shared().logHeldAtTheEnd("chat store", held_.size(), "received messages",
                                                  heldOnDisk_);
    }
}

// Every key is checked before anything changes, so one unknown key, or "coreid", refuses the whole
// update. An empty or non-object change is a plain read. None comes back for a refused key, a
// failed write or read, or a message that is gone.
std::optional<Dictionary> XMPPMessageService::updateMessage(std::int64_t coreId, const Dictionary& changes) {
    const bool anyChange = changes.is_object() && !changes.empty();
    if (anyChange) {
        for (const auto& [key, value] : changes.items()) {
            if (key == "coreid" || !isRecordKey(key)) {
                logFormat("chat store: no column for the key \"%@\"; nothing updated", key);
                return std::nullopt;
            }
        }
    }
    if (HeldChatMessages::Held* held = held_.find(coreId)) {
        if (anyChange) {
            // A held message has no row to update, so the change is merged into the record in
            // memory: given keys replace the old values and the others stay. The row inserted
            // later carries the change.
            held->record.update(changes);
            keepHeldOnDisk();
        }
        return listedRecord(*held);
    }
    const auto rowId = held_.rowIdOf(coreId);
    if (!rowId) {
        return std::nullopt;  // a held message let go
    }
    // Without changes the SET list would be empty, which is not valid SQL, so the row is just
    // read.
    if (!anyChange) {
        return loadRow(*rowId);
    }
    std::vector<std::string> columns;
    SqlArguments values;
    for (const auto& [key, value] : changes.items()) {
        columns.push_back("z" + key);
        values.push_back(value);
    }
    // The id is bound last because the WHERE placeholder follows those of the SET list.
    values.push_back(*rowId);
    const std::string sql =
        platform::format("UPDATE %@ SET %@ WHERE zcoreid = ?", kTable, filterUpdateColumns(columns));
    // A change whose row cannot be read back is taken back: the caller hears of no change made.
    std::optional<Dictionary> changed;
    const bool done = inTransaction([&] {
        if (!executeUpdate(sql, values)) {
            return false;
        }
        const auto rows = lookUp(SQL("SELECT * FROM %@ WHERE zcoreid = ?", kTable), {*rowId});
        if (!rows) {
            return false;
        }
        // No row found is not a failure here: the update matched nothing, the transaction ends
        // normally and the caller gets none.
        changed = firstOf(recordsFromRows(*rows));
        return true;
    });
    return done ? changed : std::nullopt;
}

bool XMPPMessageService::deleteMessage(std::int64_t coreId) {
    // Held messages are tried first. The copy on disk has to follow the erase, or a later run
    // would bring the deleted message back.
    if (held_.erase(coreId)) {
        keepHeldOnDisk();
        return true;
    }
    const auto rowId = held_.rowIdOf(coreId);
    return !rowId || remove("zcoreid", *rowId, kTable);  // a held message let go is gone already
}

// SQL does not tell upper from lower case in column names, so ZTYPE here is the column that rowOf
// writes as "ztype".
bool XMPPMessageService::deleteWelcomeWords(const std::string& customizeTabId) {
    return executeUpdate(SQL("DELETE FROM %@ WHERE ZTYPE = 'welcome' AND ZCUSTOMIZETABID = ?", kTable),
                         {customizeTabId});
}

// Marks a sent form as answered by replacing its title. The reply's row carries the same ZID, so
// the 'send' condition keeps the reply's own title unchanged.
bool XMPPMessageService::updateFormMessageStatus(const std::string& formId,
                                                 const std::string& customizeTabId) {
    if (platform::isBlank(formId) || platform::isBlank(customizeTabId)) {
        return false;  // a reply that names no form, or no module instance, answers nothing
    }
    return executeUpdate(
        SQL("UPDATE %@ SET ZTITLE = ? WHERE ZID = ? AND ZTYPE = 'send' AND ZMESSAGETYPE = 3 AND "
            "ZCUSTOMIZETABID = ?",
            kTable),
        {formReplyText(), formId, customizeTabId});
}

std::optional<Dictionary> XMPPMessageService::loadRow(std::int64_t coreId) {
    auto rows = queryByConfition(SQL("SELECT * FROM %@ WHERE zcoreid = ?", kTable), {coreId});
    return firstOf(recordsFromRows(rows));
}

// A failed read looks like an empty list here. Use readRecords where the caller must tell the two
// apart.
Rows XMPPMessageService::recordsOf(std::string_view sqlCondition, const SqlArguments& arguments,
                                   bool newestFirst) {
    return readRecords(sqlCondition, arguments, newestFirst).value_or(Rows());
}

// sqlCondition is everything after WHERE, including ORDER BY and LIMIT. newestFirst describes how
// the SQL sorts, not the result: with true the rows are turned round. For rows 1 to 5, a
// descending LIMIT 3 reads 5, 4, 3 and returns 3, 4, 5.
std::optional<Rows> XMPPMessageService::readRecords(std::string_view sqlCondition,
                                                    const SqlArguments& arguments, bool newestFirst) {
    // A read that fails is tried once more before it shows as a failure.
    const auto rows = lookUp(SQL("SELECT * FROM %@ WHERE ", kTable) + std::string(sqlCondition), arguments);
    if (!rows) {
        return std::nullopt;
    }
    Rows records = recordsFromRows(*rows);
    if (newestFirst) {
        std::reverse(records.begin(), records.end());
    }
    return records;
}

// Held ids fall as messages arrive, so "older" means a greater id: of ids falling from 30 to 20 to
// 10, olderThan 10 keeps 30 and 20. The result is oldest first, limited to the current tab, and
// without bounds takes in all of that tab's held messages.
Rows XMPPMessageService::heldOfPage(std::optional<std::int64_t> olderThan,
                                    std::optional<std::int64_t> newerThan) const {
    Rows records;
    for (const HeldChatMessages::Held& held : held_.all()) {
        if (platform::stringForKey(held.record, "customizetabid") == currentTabID_ &&
            (!olderThan || held.id > *olderThan) && (!newerThan || held.id < *newerThan)) {
            records.push_back(listedRecord(held));
        }
    }
    return records;
}

// Gives the newest messages, oldest first. The first field tells whether the table could be read;
// after a failure the held messages are still returned.
XMPPMessageService::RecentMessages XMPPMessageService::readRecentMessages(std::int64_t count) {
    storeHeldMessages();
    std::optional<Rows> stored =
        readRecords("ZCUSTOMIZETABID = ? ORDER BY ZCOREID DESC LIMIT ?", {currentTabID_, count}, true);
    RecentMessages recent{stored.has_value(), std::move(stored).value_or(Rows())};
    for (Dictionary& held : heldOfPage()) {
        recent.records.push_back(std::move(held));
    }
    // The surplus goes from the front, where the oldest stand: with count 20, 20 stored and 3 held
    // make 23, so the first 3 are dropped. A count of zero or less leaves the list empty.
    const auto excess = static_cast<std::int64_t>(recent.records.size()) - std::max<std::int64_t>(count, 0);
    if (excess > 0) {
        recent.records.erase(recent.records.begin(), recent.records.begin() + excess);
    }
    return recent;
}

// Held messages stand after every stored one, so a page beside a held id reaches into the stored ones
// only on its older side.
Rows XMPPMessageService::loadLastPageMessages(std::int64_t coreId, std::int64_t pageSize) {
    if (const auto rowId = held_.rowIdOf(coreId)) {
        return recordsOf("ZCOREID < ? AND ZCUSTOMIZETABID = ? ORDER BY ZCOREID DESC LIMIT ?",
                         {*rowId, currentTabID_, pageSize}, false);
    }
    Rows older = heldOfPage(coreId);
    std::reverse(older.begin(), older.end());
    if (static_cast<std::int64_t>(older.size()) >= pageSize) {
        // A negative page size is raised to zero before the cast, which would otherwise turn it
        // into a huge size.
        older.resize(static_cast<std::size_t>(std::max<std::int64_t>(pageSize, 0)));
        return older;
    }
    for (Dictionary& stored :
         recordsOf("ZCUSTOMIZETABID = ? ORDER BY ZCOREID DESC LIMIT ?",
                   {currentTabID_, pageSize - static_cast<std::int64_t>(older.size())}, false)) {
        older.push_back(std::move(stored));
    }
    return older;
}

// Returns the messages after coreId, oldest first. With a row's id, newer rows come first and held
// ones fill the page: 7 rows leave space for 3 held in a page of 10. With a held id no row can be
// newer, so the list starts empty.
Rows XMPPMessageService::loadNextPageMessages(std::int64_t coreId, std::int64_t pageSize) {
    const auto rowId = held_.rowIdOf(coreId);
    Rows newer = rowId ? recordsOf("ZCOREID > ? AND ZCUSTOMIZETABID = ? ORDER BY ZCOREID ASC LIMIT ?",
                                   {*rowId, currentTabID_, pageSize}, false)
                       : Rows();
    for (Dictionary& held : rowId ? heldOfPage() : heldOfPage({}, coreId)) {
        if (static_cast<std::int64_t>(newer.size()) >= pageSize) {
            break;
        }
        newer.push_back(std::move(held));
    }
    return newer;
}

// Relies on the page order: the older page starts with its newest message and the newer page with
// its oldest, so in both directions the first entry is the neighbour of coreId.
std::optional<Dictionary> XMPPMessageService::loadLastOneMessage(std::int64_t coreId) {
    return firstOf(loadLastPageMessages(coreId, 1));
}

std::optional<Dictionary> XMPPMessageService::loadNextOneMessage(std::int64_t coreId) {
    return firstOf(loadNextPageMessages(coreId, 1));
}

// A true first field with no record means there is no such message in the current tab; the default
// result is kept for a read that failed, so the caller can tell the two apart.
XMPPMessageService::StoredMessage XMPPMessageService::readMessageById(std::int64_t coreId) {
    if (const HeldChatMessages::Held* held = held_.find(coreId)) {
        if (platform::stringForKey(held->record, "customizetabid") != currentTabID_) {
            return {true, std::nullopt};
        }
        return {true, listedRecord(*held)};
    }
    const auto rowId = held_.rowIdOf(coreId);
    if (!rowId) {
        return {true, std::nullopt};  // a held message let go
    }
    const auto rows = lookUp(SQL("SELECT * FROM %@ WHERE ZCOREID = ? AND ZCUSTOMIZETABID = ?", kTable),
                             {*rowId, currentTabID_});
    if (!rows) {
        return {};
    }
    return {true, firstOf(recordsFromRows(*rows))};
}

// After a row come the later rows and all held messages of the tab, so 4 rows and 2 held give 6.
// After a held id, just the held messages that came later count.
std::int64_t XMPPMessageService::loadNextPageCount(std::int64_t coreId) {
    const auto rowId = held_.rowIdOf(coreId);
    if (!rowId) {
        return static_cast<std::int64_t>(heldOfPage({}, coreId).size());
    }
    return countOf(SQL("SELECT count(*) FROM %@ WHERE ZCOREID > ? AND ZCUSTOMIZETABID = ?", kTable),
                   {*rowId, currentTabID_}) +
           static_cast<std::int64_t>(heldOfPage().size());
}

Rows XMPPMessageService::loadMessages(std::int64_t offset, std::int64_t pageSize) {
    return recordsFromRows(
        queryByConfition(SQL("SELECT * FROM %@ WHERE ZCUSTOMIZETABID = ? limit ?,?", kTable),
                         {currentTabID_, offset, pageSize}));
}

Rows XMPPMessageService::loadMessages() {
    return recordsFromRows(queryByConfition(SQL("SELECT * FROM %@ order by zcoreid asc", kTable)));
}

// Shows a form as answered while its reply is still held, matched by form id and tab. Only the
// copies passed in change; the form's row gets its title when the reply is stored.
Rows XMPPMessageService::withHeldReplies(Rows forms, const std::string& tabId) const {
    for (const HeldChatMessages::Held& held : held_.all()) {
        if (!isFormReply(held.record) || platform::stringForKey(held.record, "customizetabid") != tabId) {
            continue;
        }
        for (Dictionary& form : forms) {
            if (platform::stringForKey(form, "id") == platform::stringForKey(held.record, "id")) {
                form["title"] = formReplyText();
            }
        }
    }
    return forms;
}

std::optional<Rows> XMPPMessageService::readRecentFormMessages(std::int64_t count, const std::string& tabId) {
    // Storing first lets held replies update their forms' titles before the read; withHeldReplies
    // covers those that still could not be stored.
    storeHeldMessages();
    auto forms = readRecords(
        "ZMESSAGETYPE = 3 AND ZTYPE = 'send' AND ZCUSTOMIZETABID = ? ORDER BY ZCOREID DESC LIMIT ?",
        {tabId, count}, true);
    return forms ? std::optional(withHeldReplies(std::move(*forms), tabId)) : std::nullopt;
}

// The next page lies on the older side: for forms 3, 5, 8 and 9, coreId 9 and a page of 2 give 5,
// 8. coreId is compared with ZCOREID without rowIdOf, so it has to be a row's id. None means the
// read failed; an empty list means no older form.
std::optional<Rows> XMPPMessageService::readNextPageFormMessages(std::int64_t coreId, std::int64_t pageSize,
                                                                 const std::string& tabId) {
    auto forms = readRecords(
        "ZCOREID < ? AND ZMESSAGETYPE = 3 AND ZTYPE = 'send' AND ZCUSTOMIZETABID = ? ORDER BY ZCOREID DESC "
        "LIMIT ?",
        {coreId, tabId, pageSize}, true);
    return forms ? std::optional(withHeldReplies(std::move(*forms), tabId)) : std::nullopt;
}

std::optional<Dictionary> XMPPMessageService::loadFormMessageById(std::int64_t coreId,
                                                                  const std::string& tabId) {
    return firstOf(withHeldReplies(
        recordsOf("ZCOREID = ? AND ZMESSAGETYPE = 3 AND ZTYPE = 'send' AND ZCUSTOMIZETABID = ?",
                  {coreId, tabId}, false),
        tabId));
}

// Counts the forms above coreId, the newer ones, whereas readNextPageFormMessages reads those
// below it.
std::int64_t XMPPMessageService::loadNextFormPageCount(std::int64_t coreId, const std::string& tabId) {
    return countOf(
        SQL("SELECT count(*) FROM %@ WHERE ZCOREID > ? AND ZMESSAGETYPE = 3 AND ZTYPE = 'send' AND "
            "ZCUSTOMIZETABID = ?",
            kTable),
        {coreId, tabId});
}

std::int64_t XMPPMessageService::loadTotalFormRecordCountByCustomizetabid(const std::string& tabId) {
    return countOf(
        SQL("SELECT count(*) FROM %@ WHERE ZMESSAGETYPE = 3 AND ZTYPE = 'send' AND ZCUSTOMIZETABID = ?",
            kTable),
        {tabId});
}

// Gives the replies to one form oldest first, with those still held at the end, since they came
// after the stored ones.
Rows XMPPMessageService::loadReceiveMessages(const std::string& formId, const std::string& tabId) {
    storeHeldMessages();
    Rows replies = recordsOf(
        "ZMESSAGETYPE = 3 AND ZTYPE = 'receive' AND ZID = ? AND ZCUSTOMIZETABID = ? ORDER BY ZCOREID DESC",
        {formId, tabId}, true);
    for (const HeldChatMessages::Held& held : held_.all()) {
        if (isFormReply(held.record) && platform::stringForKey(held.record, "id") == formId &&
            platform::stringForKey(held.record, "customizetabid") == tabId) {
            replies.push_back(listedRecord(held));
        }
    }
    return replies;
}

void XMPPMessageService::saveXMPPMessage(const platform::Notification& notification) {
    const Dictionary* incoming = notification.objectAs<Dictionary>();
    if (!incoming || !incoming->is_object()) {
        logLine("chat store: \"DidReceiveXMPPMessage\" without a record");
        return;
    }
    const std::int64_t kind = platform::integerForKey(*incoming, "mT");
    Dictionary record = *incoming;
    // A form reply takes the form's id from "mK" and gets the type and message type that
    // isFormReply and the SQL conditions test; these are what tie it to the sent form. Other kinds
    // are held as they came.
    if (kind == kFormMessageType) {
        record["id"] = platform::stringForKey(*incoming, "mK");
        record["type"] = "receive";
        record["messagetype"] = kFormMessageType;
    }
    // A message received is shown whether or not its row can be written now, after any an earlier run left.
    takeEarlierUnstored();
    // Held as a copy, because the record is still needed for the notification below.
    held_.hold(record);
    if (!storeHeldMessages()) {
        logLine(kind == kFormMessageType ? "chat store: a reply to a sent form could not be stored yet; it "
                                           "is shown and held for the run"
                                         : "chat store: an incoming message could not be stored yet; it is "
                                           "shown and held for the run");
    }
    // Posted after the store attempt, so an observer that reads the messages back finds this one
    // as a row or as held. A form reply travels with the notification, while kind 0 is announced
    // without a record; other kinds are kept but not announced here.
    if (kind == kFormMessageType) {
        platform::NotificationCenter::defaultCenter().post(kReceiveFormMessage, record);
    } else if (kind == 0) {
        platform::NotificationCenter::defaultCenter().post(kReceiveOneToOneChatMessage);
    }
}

}  // namespace vorn::chat
