/*
 * Binds the shared list behaviour to the long-push table and builds rows with the key from which
 * the detail chooses its source.
 */
#include "Classes/Modules/Message/LongPushLayout1ViewController.h"

#include "Classes/Modules/Message/PushMessageRows.h"
#include "Classes/Vornia_Foundation/Storage/VornLongPushMessageDao.h"

namespace vorn {

PushMessageTable& LongPushLayout1ViewController::messageTable() const {
    return VornLongPushMessageDao::sharedDao();
}

platform::Dictionary LongPushLayout1ViewController::rowOfMessage(const VornPushMessage& message) const {
    return messageRowWithKey(message);
}

}  // namespace vorn
