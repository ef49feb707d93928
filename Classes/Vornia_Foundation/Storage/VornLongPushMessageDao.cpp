#include "Classes/Vornia_Foundation/Storage/VornLongPushMessageDao.h"

#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"

namespace vorn {

VornLongPushMessageDao& VornLongPushMessageDao::sharedDao() {
    return sharedInstanceOfEnvironment<VornLongPushMessageDao>();
}

std::int64_t VornLongPushMessageDao::updatePushMessageState(std::string_view key, bool symbol) {
    return markRows(symbol, Dictionary{{"mkey", std::string(key)}});
}

std::int64_t VornLongPushMessageDao::updatePushMessageState(std::int64_t id, std::int64_t type, bool symbol) {
    update(Dictionary{{"symbol", symbol ? VornPushMessage::kUnread : VornPushMessage::kRead}}, "id", id, type,
           table());
    return loadUnReadPushMessageCount();
}

}  // namespace vorn
