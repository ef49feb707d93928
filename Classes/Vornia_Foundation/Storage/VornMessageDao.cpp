/*
 * Sets one message's read flag by id through the table base class, without the mtype 0 limit the
 * long-push list asks for.
 */
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"

#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"

namespace vorn {

VornMessageDao& VornMessageDao::sharedDao() {
    return sharedInstanceOfEnvironment<VornMessageDao>();
}

std::optional<std::int64_t> VornMessageDao::updatePushMessageState(std::int64_t id, bool symbol) {
    return markMessage(id, symbol, false);
}

}  // namespace vorn
