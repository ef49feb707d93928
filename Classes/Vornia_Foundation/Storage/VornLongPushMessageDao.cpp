/*
 * Marks long-push messages read or unread, either all rows sharing a key or one row by id, through
 * the table base class, whose unread count is handed back.
 */
#include "Classes/Vornia_Foundation/Storage/VornLongPushMessageDao.h"

#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"

namespace vorn {

VornLongPushMessageDao& VornLongPushMessageDao::sharedDao() {
    return sharedInstanceOfEnvironment<VornLongPushMessageDao>();
}

std::optional<std::int64_t> VornLongPushMessageDao::updatePushMessageState(std::string_view key,
                                                                           bool symbol) {
    return markMessagesWithKey(key, symbol);
}

std::optional<std::int64_t> VornLongPushMessageDao::updatePushMessageState(std::int64_t id,
                                                                           std::int64_t /*type*/,
                                                                           bool symbol) {
    // The last argument, true, is what asks for mtype 0; the caller's type is not passed on.
    return markMessage(id, symbol, true);
}

}  // namespace vorn
