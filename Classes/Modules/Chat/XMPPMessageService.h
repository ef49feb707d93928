// The local store of chat messages and flexible-form messages, table ZCHATMESSAGE of the application
// database. It saves every incoming chat record that the application delegate posts, turns a reply to
// a submitted form into a reply record and marks the form answered, and answers the chat screen's
// paging queries and the forms' queries. Each record key has one column, "z" followed by the key.
//
// A message received is always shown: one whose row cannot be written is held (`HeldChatMessages`),
// listed with the stored ones, and written at the store's next insert, its chat page's or a form's
// replies' next read, and at the end of the run (`storeHeldMessagesAtTheEnd`). Meanwhile the held ones
// are kept in the data folder too (`UnstoredRecords`): the next start takes back what a run could not
// store, at its first use of the store, and writes it.
//
// A read the store answers from tells a failed read from "none": it is tried once more, and a write
// whose row cannot be read back is taken back, so that a caller told of a failure finds nothing added.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/Modules/Chat/HeldChatMessages.h"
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

    // Writing. `saveMessage` answers the inserted row, none when the insert (or the read of the row
    // after it) failed: then nothing was added; `updateMessage` answers the row after the change, none
    // when there is no such row, a key has no column or the update failed.
    std::optional<Dictionary> saveMessage(const Dictionary& record);
    std::optional<Dictionary> updateMessage(std::int64_t coreId, const Dictionary& changes);
    bool deleteMessage(std::int64_t coreId);
    bool deleteFormMessage(std::int64_t coreId) { return deleteMessage(coreId); }
    // Marks the submitted forms of that id in that module instance as answered; blank ids mark none.
    // Answers whether the statement ran.
    bool updateFormMessageStatus(const std::string& formId, const std::string& customizeTabId);
    static Dictionary filterValue(const Dictionary& value);
    // Deletes the welcome words of a module instance; answers whether the statement ran.
    bool deleteWelcomeWords(const std::string& customizeTabId);

    // Writes the held messages (with those an earlier run left in the data folder); answers whether none
    // is held any more.
    bool storeHeldMessages();
    // The last try of the run; logs how many received messages it could not store, and whether the data
    // folder keeps them for the next start or they are lost.
    void storeHeldMessagesAtTheEnd();
    std::size_t heldMessageCount() const { return held_.size(); }
    bool keepsHeldMessagesOnDisk() const { return heldOnDisk_; }

    // The chat page of `currentTabID`.
    void setCurrentTabID(std::string tabId) { currentTabID_ = std::move(tabId); }
    const std::string& currentTabID() const { return currentTabID_; }
    // The newest `count` messages of the page, oldest first; `read` false when the stored ones could not
    // be read (the held ones are there all the same).
    struct RecentMessages {
        bool read = false;
        Rows records;
    };
    RecentMessages readRecentMessages(std::int64_t count);
    Rows loadRecentMessages(std::int64_t count) { return readRecentMessages(count).records; }
    Rows loadLastPageMessages(std::int64_t coreId, std::int64_t pageSize);  // newest first
    Rows loadNextPageMessages(std::int64_t coreId, std::int64_t pageSize);  // oldest first
    std::optional<Dictionary> loadLastOneMessage(std::int64_t coreId);
    std::optional<Dictionary> loadNextOneMessage(std::int64_t coreId);
    std::optional<Dictionary> loadMessageById(std::int64_t coreId) { return readMessageById(coreId).record; }
    // The same, telling a read that failed twice (`read` false) from no such message.
    struct StoredMessage {
        bool read = false;
        std::optional<Dictionary> record;
    };
    StoredMessage readMessageById(std::int64_t coreId);
    std::int64_t loadNextPageCount(std::int64_t coreId);
    Rows loadMessages(std::int64_t offset, std::int64_t pageSize);
    Rows loadMessages();  // every module instance, ascending

    // Submitted forms (message type 3, type "send") and their replies (type "receive"). The pages of
    // forms are none when they could not be read (tried once more); the `load` ones answer none read as
    // none.
    std::optional<Rows> readRecentFormMessages(std::int64_t count, const std::string& tabId);  // oldest first
    std::optional<Rows> readNextPageFormMessages(std::int64_t coreId, std::int64_t pageSize,
                                                 const std::string& tabId);
    Rows loadRecentFormMessages(std::int64_t count, const std::string& tabId) {
        return readRecentFormMessages(count, tabId).value_or(Rows());
    }
    Rows loadNextPageFormMessages(std::int64_t coreId, std::int64_t pageSize, const std::string& tabId) {
        return readNextPageFormMessages(coreId, pageSize, tabId).value_or(Rows());
    }
    std::optional<Dictionary> loadFormMessageById(std::int64_t coreId, const std::string& tabId);
    std::int64_t loadNextFormPageCount(std::int64_t coreId, const std::string& tabId);
    std::int64_t loadTotalFormRecordCountByCustomizetabid(const std::string& tabId);
    Rows loadReceiveMessages(const std::string& formId, const std::string& tabId);  // oldest first

    // Handles "DidReceiveXMPPMessage": the record is stored, or held, and announced.
    void saveXMPPMessage(const platform::Notification& notification);

  private:
    // Holds what an earlier run (or a file that could not be read before) kept for the store.
    void takeEarlierUnstored();
    // Writes what is held now to the data folder's store (none: the file forgets the store's records).
    void keepHeldOnDisk();
    bool insertRow(const Dictionary& record);
    // Inserts the held messages (and marks the forms their replies answer) inside the caller's
    // transaction; collects the rows they became.
    bool insertHeldRows(std::vector<std::int64_t>& rowIds);
    std::optional<Dictionary> loadRow(std::int64_t coreId);
    Rows recordsOf(std::string_view sqlCondition, const SqlArguments& arguments, bool newestFirst);
    // None when the read failed twice.
    std::optional<Rows> readRecords(std::string_view sqlCondition, const SqlArguments& arguments,
                                    bool newestFirst);
    // The held messages of the chat page as listed, oldest first: all of them, or only those older or
    // newer than a held id (held ids fall as messages come).
    Rows heldOfPage(std::optional<std::int64_t> olderThan = {},
                    std::optional<std::int64_t> newerThan = {}) const;
    // Sent forms show themselves answered by a held reply too.
    Rows withHeldReplies(Rows forms, const std::string& tabId) const;

    HeldChatMessages held_;
    bool heldOnDisk_ = true;  // what is held is kept in the data folder too
    std::string currentTabID_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::chat
