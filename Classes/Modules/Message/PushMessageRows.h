// The rows of the message lists: one dictionary per stored push message, as the list cells and the
// detail screens read it ("Title", "Symbol", "Time", "TabId", "Body", "ID", and "Key" for the
// long-push list).
#pragma once

#include "Classes/Vornia_Foundation/Storage/Records/VornMessage.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

// "Symbol" is true for an unread message.
platform::Dictionary messageRow(const VornPushMessage& message);
// The same with the message's server key under "Key".
platform::Dictionary messageRowWithKey(const VornPushMessage& message);

}  // namespace vorn
