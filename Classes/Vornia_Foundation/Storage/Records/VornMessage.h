// A received push message as the message tables store it, and its stored form with the read flag.
#pragma once

#include <cstdint>

#include "Classes/Vornia_Foundation/Storage/OptionalText.h"

namespace vorn {

struct VornMessage {
    std::int64_t ID = 0;     // row id; 0 until read back from a table, below 0 while held unstored
    std::int64_t type = 0;   // the push's "mT"
    std::int64_t badge = 0;  // the push's badge count; never stored
    OptionalText key;        // the push's "mK"
    OptionalText tabId;      // the push's "tabID"
    OptionalText title;      // the alert text
    OptionalText time;       // when it was stored, "yyyy-MM-dd HH:mm:ss"
    OptionalText body;       // the push's "mainBody"
    OptionalText attachment;

    bool operator==(const VornMessage&) const = default;
};

struct VornPushMessage : VornMessage {
    static constexpr std::int64_t kUnread = 1;
    static constexpr std::int64_t kRead = 0;

    std::int64_t symbol = kUnread;

    bool operator==(const VornPushMessage&) const = default;
};

}  // namespace vorn
