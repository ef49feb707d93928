/*
 * Reads the tab id out of a notification's object by trying the push-message record, the message
 * record and a plain dictionary in turn; a record without an id also answers an empty text.
 */
#include "Classes/Shell/PushRecordTabId.h"

#include "Classes/Vornia_Foundation/Storage/Records/VornMessage.h"

namespace vorn::shell {

std::string pushRecordTabId(const platform::Notification& notification) {
    if (const auto* message = notification.objectAs<VornPushMessage>()) {
        return message->tabId.value_or("");
    }
    if (const auto* message = notification.objectAs<VornMessage>()) {
        return message->tabId.value_or("");
    }
    if (const auto* record = notification.objectAs<platform::Dictionary>()) {
        return platform::stringForKey(*record, "tabId");
    }
    return {};
}

}  // namespace vorn::shell
