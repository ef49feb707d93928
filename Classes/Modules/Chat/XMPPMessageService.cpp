#include "Classes/Modules/Chat/XMPPMessageService.h"

#include <algorithm>
#include <array>

#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Classes/Vornia_Foundation/Storage/ChatMessageTable.h"
#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"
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

constexpr int kFormMessageType = 3;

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

std::optional<Dictionary> firstOf(Rows rows) {
    if (rows.empty()) {
        return std::nullopt;
    }
    return std::move(rows.front());
}

}  // namespace

XMPPMessageService& XMPPMessageService::sharedService() {
    return sharedInstanceOfEnvironment<XMPPMessageService>();
}

XMPPMessageService::XMPPMessageService() {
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

std::optional<Dictionary> XMPPMessageService::saveMessage(const Dictionary& record) {
    std::vector<std::string> columns;
    SqlArguments values;
    for (const char* key : kTextKeys) {
        columns.push_back(std::string("z") + key);
        values.push_back(filterValue(platform::valueForKey(record, key)));
    }
    for (const char* key : kPlainKeys) {
        columns.push_back(std::string("z") + key);
        const Dictionary& value = platform::valueForKey(record, key);
        values.push_back(platform::isAbsent(value) ? Dictionary() : value);
    }
    const std::string sql =
        platform::format("INSERT INTO %@ (%@) VALUES (%@)", kTable, filterColumns(columns),
                         filterParamsCount(static_cast<std::int64_t>(columns.size())));
    // The row is read back by its own id: after a failed insert, "the newest row" would be another one.
    if (!db() || !executeUpdate(sql, values)) {
        return std::nullopt;
    }
    return loadRow(db()->lastInsertRowId());
}

std::optional<Dictionary> XMPPMessageService::updateMessage(std::int64_t coreId, const Dictionary& changes) {
    if (!changes.is_object() || changes.empty()) {
        return loadRow(coreId);
    }
    std::vector<std::string> columns;
    SqlArguments values;
    for (const auto& [key, value] : changes.items()) {
        if (key == "coreid" || !isRecordKey(key)) {
            logFormat("chat store: no column for the key \"%@\"; nothing updated", key);
            return std::nullopt;
        }
        columns.push_back("z" + key);
        values.push_back(value);
    }
    values.push_back(coreId);
    const std::string sql =
        platform::format("UPDATE %@ SET %@ WHERE zcoreid = ?", kTable, filterUpdateColumns(columns));
    if (!executeUpdate(sql, values)) {
        return std::nullopt;
    }
    return loadRow(coreId);
}

bool XMPPMessageService::deleteMessage(std::int64_t coreId) {
    return remove("zcoreid", coreId, kTable);
}

bool XMPPMessageService::updateFormMessageStatus(const std::string& formId,
                                                 const std::string& customizeTabId) {
    if (platform::isBlank(formId) || platform::isBlank(customizeTabId)) {
        return false;  // a reply that names no form, or no module instance, answers nothing
    }
    return executeUpdate(
        SQL("UPDATE %@ SET ZTITLE = ? WHERE ZID = ? AND ZTYPE = 'send' AND ZMESSAGETYPE = 3 AND "
            "ZCUSTOMIZETABID = ?",
            kTable),
        {MultiLanguageManager::shareMultiLanguageManager().getStringByKey("FLEXI_FORM_REPLY"), formId,
         customizeTabId});
}

std::optional<Dictionary> XMPPMessageService::loadRow(std::int64_t coreId) {
    auto rows = queryByConfition(SQL("SELECT * FROM %@ WHERE zcoreid = ?", kTable), {coreId});
    return firstOf(recordsFromRows(rows));
}

Rows XMPPMessageService::recordsOf(std::string_view sqlCondition, const SqlArguments& arguments,
                                   bool newestFirst) {
    Rows records = recordsFromRows(
        queryByConfition(SQL("SELECT * FROM %@ WHERE ", kTable) + std::string(sqlCondition), arguments));
    if (newestFirst) {
        std::reverse(records.begin(), records.end());
    }
    return records;
}

Rows XMPPMessageService::loadRecentMessages(std::int64_t count) {
    return recordsOf("ZCUSTOMIZETABID = ? ORDER BY ZCOREID DESC LIMIT ?", {currentTabID_, count}, true);
}

Rows XMPPMessageService::loadLastPageMessages(std::int64_t coreId, std::int64_t pageSize) {
    return recordsOf("ZCOREID < ? AND ZCUSTOMIZETABID = ? ORDER BY ZCOREID DESC LIMIT ?",
                     {coreId, currentTabID_, pageSize}, false);
}

Rows XMPPMessageService::loadNextPageMessages(std::int64_t coreId, std::int64_t pageSize) {
    return recordsOf("ZCOREID > ? AND ZCUSTOMIZETABID = ? ORDER BY ZCOREID ASC LIMIT ?",
                     {coreId, currentTabID_, pageSize}, false);
}

std::optional<Dictionary> XMPPMessageService::loadLastOneMessage(std::int64_t coreId) {
    return firstOf(loadLastPageMessages(coreId, 1));
}

std::optional<Dictionary> XMPPMessageService::loadNextOneMessage(std::int64_t coreId) {
    return firstOf(loadNextPageMessages(coreId, 1));
}

std::optional<Dictionary> XMPPMessageService::loadMessageById(std::int64_t coreId) {
    return firstOf(recordsOf("ZCOREID = ? AND ZCUSTOMIZETABID = ?", {coreId, currentTabID_}, false));
}

std::int64_t XMPPMessageService::loadNextPageCount(std::int64_t coreId) {
    return countOf(SQL("SELECT count(*) FROM %@ WHERE ZCOREID > ? AND ZCUSTOMIZETABID = ?", kTable),
                   {coreId, currentTabID_});
}

Rows XMPPMessageService::loadMessages(std::int64_t offset, std::int64_t pageSize) {
    return recordsFromRows(
        queryByConfition(SQL("SELECT * FROM %@ WHERE ZCUSTOMIZETABID = ? limit ?,?", kTable),
                         {currentTabID_, offset, pageSize}));
}

Rows XMPPMessageService::loadMessages() {
    return recordsFromRows(queryByConfition(SQL("SELECT * FROM %@ order by zcoreid asc", kTable)));
}

Rows XMPPMessageService::loadRecentFormMessages(std::int64_t count, const std::string& tabId) {
    return recordsOf(
        "ZMESSAGETYPE = 3 AND ZTYPE = 'send' AND ZCUSTOMIZETABID = ? ORDER BY ZCOREID DESC LIMIT ?",
        {tabId, count}, true);
}

Rows XMPPMessageService::loadNextPageFormMessages(std::int64_t coreId, std::int64_t pageSize,
                                                  const std::string& tabId) {
    return recordsOf(
        "ZCOREID < ? AND ZMESSAGETYPE = 3 AND ZTYPE = 'send' AND ZCUSTOMIZETABID = ? ORDER BY ZCOREID DESC "
        "LIMIT ?",
        {coreId, tabId, pageSize}, true);
}

std::optional<Dictionary> XMPPMessageService::loadFormMessageById(std::int64_t coreId,
                                                                  const std::string& tabId) {
    return firstOf(recordsOf("ZCOREID = ? AND ZMESSAGETYPE = 3 AND ZTYPE = 'send' AND ZCUSTOMIZETABID = ?",
                             {coreId, tabId}, false));
}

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

Rows XMPPMessageService::loadReceiveMessages(const std::string& formId, const std::string& tabId) {
    return recordsOf(
        "ZMESSAGETYPE = 3 AND ZTYPE = 'receive' AND ZID = ? AND ZCUSTOMIZETABID = ? ORDER BY ZCOREID DESC",
        {formId, tabId}, true);
}

void XMPPMessageService::saveXMPPMessage(const platform::Notification& notification) {
    const Dictionary* incoming = notification.objectAs<Dictionary>();
    if (!incoming || !incoming->is_object()) {
        logLine("chat store: \"DidReceiveXMPPMessage\" without a record");
        return;
    }
    const std::int64_t kind = platform::integerForKey(*incoming, "mT");
    if (kind == kFormMessageType) {
        Dictionary reply = *incoming;
        reply["id"] = platform::stringForKey(*incoming, "mK");
        reply["type"] = "receive";
        reply["messagetype"] = kFormMessageType;
        // A form is marked answered only with its reply kept: its detail shows the stored replies.
        if (!saveMessage(reply)) {
            logLine("chat store: a reply to a sent form could not be stored");
            return;
        }
        updateFormMessageStatus(platform::stringForKey(reply, "id"),
                                platform::stringForKey(reply, "customizetabid"));
        platform::NotificationCenter::defaultCenter().post(kReceiveFormMessage, reply);
        return;
    }
    if (!saveMessage(*incoming)) {
        logLine("chat store: an incoming message could not be stored");
        return;
    }
    if (kind == 0) {
        platform::NotificationCenter::defaultCenter().post(kReceiveOneToOneChatMessage);
    }
}

}  // namespace vorn::chat
