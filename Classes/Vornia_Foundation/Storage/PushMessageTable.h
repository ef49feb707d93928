// What the two push-message tables share: the same layout, the same 500-row cap and the same read
// flag. A push is stored unread and stays until a list deletes it or the cap pushes it out; a table
// found above the cap (a file of an older build) shrinks to it at the next push.
#pragma once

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
    // Stores the message, drops the oldest rows beyond the cap, and answers the unread count.
    std::int64_t savePushMessage(const VornPushMessage& message);
    std::int64_t loadPushMessageCount();
    std::int64_t loadUnReadPushMessageCount();
    std::vector<VornPushMessage> loadAllPushMessage();  // newest first
    bool deletePushMessageById(std::int64_t id);

  protected:
    explicit PushMessageTable(std::string_view table) : table_(table) {}
    // The table with the indexes of its lookups: by key and by read state.
    static std::vector<std::string> messageTableStatements(std::string_view table);
    // Sets the read flag of the rows matching the condition and answers the unread count.
    std::int64_t markRows(bool unread, const Dictionary& conditions);

    std::string_view table() const { return table_; }

  private:
    std::string_view table_;
};

}  // namespace vorn
