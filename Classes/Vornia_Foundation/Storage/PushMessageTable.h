// What the two push-message tables share: the same layout, the same 500-row cap and the same read
// flag. A push is stored unread and stays until a list deletes it or the cap pushes it out; a table
// found above the cap (a file of an older build) shrinks to it at the next push.
//
// A push the person is told of is always in the list. One whose row cannot be written (a full disk, an
// I/O error, no database this run) is held, listed with the stored ones under an id below zero, and
// written, with any held before it and in the order they came, at the table's next write or read of the
// list, and at the end of the run (`storeHeldMessagesAtTheEnd`). Meanwhile the held ones are kept in the
// data folder too (`UnstoredRecords`), so a run that ends, or is killed, before its table takes them
// loses none: the next start takes them back, at its first use of the table, and writes them.
#pragma once

#include <map>

#include "Classes/Vornia_Foundation/Storage/BaseDao.h"
#include "Classes/Vornia_Foundation/Storage/Records/VornMessage.h"

namespace vorn {

class PushMessageTable : public BaseDao {
  public:
    static constexpr std::int64_t kMaximumRows = 500;
    static constexpr std::string_view kLaunchOptionsRemoteNotificationKey =
        "UIApplicationLaunchOptionsRemoteNotificationKey";

    static Dictionary filterValue(const Dictionary& value) { return singleBlankFilteredValue(value); }
    // The record of a push payload ("tabID", "mainBody", "attachment", "mT", "mK", "aps"), received now.
    static VornPushMessage messageFromPayload(const Dictionary& payload);

    // Stores the payload's message and answers it (its ID is not filled).
    VornPushMessage receivePushNotification(const Dictionary& payload);
    // The same for the push that launched the application, found in its launch options.
    VornPushMessage receivePushNotificationWhenResignActive(const Dictionary& launchOptions);
    // Stores the message (or holds it, see above), drops the oldest rows beyond the cap, and answers the
    // unread count.
    std::optional<std::int64_t> savePushMessage(const VornPushMessage& message);
    // The stored and held messages. The counts and the list are none when the table could not be read,
    // which a list tells from having no message.
    std::optional<std::int64_t> loadPushMessageCount();
    std::optional<std::int64_t> loadUnReadPushMessageCount();
    std::optional<std::vector<VornPushMessage>> loadAllPushMessage();  // newest first, held ones first
    bool deletePushMessageById(std::int64_t id);

    // Writes the held messages (with those an earlier run left in the data folder); answers whether none
    // is held any more.
    bool storeHeldMessages();
    // Whether messages wait for their rows: right after a push was received, whether it does; and whether
    // the data folder keeps those that wait (else they are in memory only).
    bool holdsUnstoredMessages() const { return !held_.empty(); }
    bool keepsHeldMessagesOnDisk() const { return heldOnDisk_; }
    // The last try of the run; logs how many messages it could not store, and whether the data folder
    // keeps them for the next start or they are lost.
    void storeHeldMessagesAtTheEnd();

  protected:
    explicit PushMessageTable(std::string_view table) : table_(table) {}
    // The table with the indexes of its lookups: by key and by read state.
    static std::vector<std::string> messageTableStatements(std::string_view table);
    // Sets the read flag of the message with the id (only when its mtype is 0 with `onlyTypeZero`), or of
    // every message with the key, and answers the unread count.
    std::optional<std::int64_t> markMessage(std::int64_t id, bool unread, bool onlyTypeZero);
    std::optional<std::int64_t> markMessagesWithKey(std::string_view key, bool unread);

  private:
    void hold(const VornPushMessage& message);
    // Holds what an earlier run (or a file that could not be read before) kept for the table.
    void takeEarlierUnstored();
    // Writes what is held now to the data folder's store (none: the file forgets the table's records).
    void keepHeldOnDisk();
    bool insertRow(const VornPushMessage& message);
    bool keepNewestRows();
    // The row id of a message: a held one's once it was stored; none while it is held.
    std::optional<std::int64_t> rowIdOf(std::int64_t id) const;
    VornPushMessage* heldMessage(std::int64_t id);

    std::string_view table_;
    std::vector<VornPushMessage> held_;                 // oldest first; never more than the cap
    std::map<std::int64_t, std::int64_t> rowIdOfHeld_;  // the held ids stored this run
    std::int64_t lastHeldId_ = 0;
    bool heldOnDisk_ = true;  // what is held is kept in the data folder too
};

}  // namespace vorn
