// The local store of chat messages and flexible-form messages, table ZCHATMESSAGE of the application
// database. It saves every incoming chat record that the application delegate posts, turns a reply to
// a submitted form into a reply record and marks the form answered, and answers the chat screen's
// paging queries and the forms' queries. Each record key has one column, "z" followed by the key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Storage/BaseDao.h"
#include "Classes/Vornia_Foundation/Storage/ChatMessageTable.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::chat {

using platform::Dictionary;

class XMPPMessageService : public BaseDao {
  public:
    static constexpr std::string_view kTable = ChatMessageTable::kName;

    static XMPPMessageService& sharedService();
    XMPPMessageService();

    // Creates the table when missing.
    static void initService();
    // Deletes every message, then makes sure the table exists.
    static void clear();

    // Writing. `saveMessage` answers the inserted row, none when the insert failed; `updateMessage`
    // answers the row after the change, none when there is no such row, a key has no column or the
    // update failed.
    std::optional<Dictionary> saveMessage(const Dictionary& record);
    std::optional<Dictionary> updateMessage(std::int64_t coreId, const Dictionary& changes);
    bool deleteMessage(std::int64_t coreId);
    bool deleteFormMessage(std::int64_t coreId) { return deleteMessage(coreId); }
    // Marks the submitted forms of that id in that module instance as answered; blank ids mark none.
    // Answers whether the statement ran.
    bool updateFormMessageStatus(const std::string& formId, const std::string& customizeTabId);
    static Dictionary filterValue(const Dictionary& value);

    // The chat page of `currentTabID`.
    void setCurrentTabID(std::string tabId) { currentTabID_ = std::move(tabId); }
    const std::string& currentTabID() const { return currentTabID_; }
    Rows loadRecentMessages(std::int64_t count);                            // oldest first
    Rows loadLastPageMessages(std::int64_t coreId, std::int64_t pageSize);  // newest first
    Rows loadNextPageMessages(std::int64_t coreId, std::int64_t pageSize);  // oldest first
    std::optional<Dictionary> loadLastOneMessage(std::int64_t coreId);
    std::optional<Dictionary> loadNextOneMessage(std::int64_t coreId);
    std::optional<Dictionary> loadMessageById(std::int64_t coreId);
    std::int64_t loadNextPageCount(std::int64_t coreId);
    Rows loadMessages(std::int64_t offset, std::int64_t pageSize);
    Rows loadMessages();  // every module instance, ascending

    // Submitted forms (message type 3, type "send") and their replies (type "receive").
    Rows loadRecentFormMessages(std::int64_t count, const std::string& tabId);  // oldest first
    Rows loadNextPageFormMessages(std::int64_t coreId, std::int64_t pageSize, const std::string& tabId);
    std::optional<Dictionary> loadFormMessageById(std::int64_t coreId, const std::string& tabId);
    std::int64_t loadNextFormPageCount(std::int64_t coreId, const std::string& tabId);
    std::int64_t loadTotalFormRecordCountByCustomizetabid(const std::string& tabId);
    Rows loadReceiveMessages(const std::string& formId, const std::string& tabId);  // oldest first

    // Handles "DidReceiveXMPPMessage": a record that cannot be stored is logged and not announced.
    void saveXMPPMessage(const platform::Notification& notification);

  private:
    std::optional<Dictionary> loadRow(std::int64_t coreId);
    Rows recordsOf(std::string_view sqlCondition, const SqlArguments& arguments, bool newestFirst);

    std::string currentTabID_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::chat
