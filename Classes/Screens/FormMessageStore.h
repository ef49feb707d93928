// The sent forms and the replies to them, as the form screens read and write them. The records live in
// the chat module's message store, which the shell puts behind this interface; a test may set its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"

namespace vorn::screens {

// Posted by the chat store after it saved a reply to a sent form; the object is the reply record.
inline constexpr const char* kReceiveFormMessageNotification = "NOTIFICATION_RECEIVE_FORM_MESSAGE";

class FormMessageStore {
  public:
    using Rows = std::vector<platform::Dictionary>;

    virtual ~FormMessageStore() = default;

    // Stores one record; the stored row with its "coreid", none when the store failed.
    virtual std::optional<platform::Dictionary> saveMessage(const platform::Dictionary& record) = 0;
    // The `count` newest sent forms of the tab, oldest first; none when they could not be read (a list
    // says so rather than showing none).
    virtual std::optional<Rows> readRecentFormMessages(std::int64_t count, const std::string& tabId) = 0;
    // Up to `pageSize` sent forms of the tab just older than `coreId`, oldest first; none when unread.
    virtual std::optional<Rows> readNextPageFormMessages(std::int64_t coreId, std::int64_t pageSize,
                                                         const std::string& tabId) = 0;
    // The same, none read standing for none.
    Rows loadRecentFormMessages(std::int64_t count, const std::string& tabId) {
        return readRecentFormMessages(count, tabId).value_or(Rows());
    }
    virtual std::int64_t loadTotalFormRecordCountByCustomizetabid(const std::string& tabId) = 0;
    // One sent form of the tab as it is stored now; none when it is gone.
    virtual std::optional<platform::Dictionary> loadFormMessageById(std::int64_t coreId,
                                                                    const std::string& tabId) = 0;
    // The replies to one form of the tab, oldest first.
    virtual Rows loadReceiveMessages(const std::string& formId, const std::string& tabId) = 0;
    virtual bool deleteFormMessage(std::int64_t coreId) = 0;
};

}  // namespace vorn::screens
