// The tab a message-centre event belongs to: its push-message record's tab id.
#pragma once

#include <string>

#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::shell {

// The tab id of the notification's push-message record (or of a dictionary with "tabId"); empty for any
// other object.
std::string pushRecordTabId(const platform::Notification& notification);

}  // namespace vorn::shell
