/*
 * Binds the shared list behaviour to the message-centre table, with rows built by messageRow()
 * rather than the long-push list's messageRowWithKey().
 */
#include "Classes/Modules/Message/Message_CenterLayout1ViewController.h"

#include "Classes/Modules/Message/PushMessageRows.h"
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"

namespace vorn {

PushMessageTable& Message_CenterLayout1ViewController::messageTable() const {
    return VornMessageDao::sharedDao();
}

platform::Dictionary Message_CenterLayout1ViewController::rowOfMessage(const VornPushMessage& message) const {
    return messageRow(message);
}

}  // namespace vorn
