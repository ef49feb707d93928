// The last good reply of a screen's request, kept in the response cache under the action and a key of
// the screen's choosing (as page 1, the whole reply as JSON text), and read back when the server cannot
// be reached.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::screens {

// Forgets the stored reply of (action, key).
void forgetReply(std::string_view action, std::string_view key);
// Replaces the stored reply of (action, key) by `reply`.
void storeReply(std::string_view action, std::string_view key, const platform::Dictionary& reply);
// Stores `reply` for (action, key) when it is worth keeping, else forgets the stored one: a reply with
// nothing to show must not leave an older one to be shown offline. One transaction either way.
void storeReplyOrForget(std::string_view action, std::string_view key, const platform::Dictionary& reply,
                        bool worthKeeping);
// The same with the reply's JSON text, serialised once by the caller.
void storeReplyText(std::string_view action, std::string_view key, std::string text);
// The stored reply parsed back; JSON null when none is stored or its text does not parse.
platform::Dictionary storedReply(std::string_view action, std::string_view key);

}  // namespace vorn::screens
