// How the member and circle screens read the server's answers: "status" read as an integer (a text "1" or a
// true both answer 1), only a dictionary with at least one entry counts as an answer, and a refusal shows the
// server's "reason" when it says something, else the screen's own language text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::screens {

inline constexpr std::int64_t kStatusSuccess = 1;

// A dictionary with at least one entry.
bool isFilledReply(const platform::Dictionary& reply);
// "status" read as an integer; 0 for anything that is not a filled reply.
std::int64_t replyStatus(const platform::Dictionary& reply);
// The reply's "reason" when it is a text with something left after trimming.
std::optional<std::string> replyReason(const platform::Dictionary& reply);
// The reply's reason, else the language text of `fallbackKey`.
std::string refusalText(const platform::Dictionary& reply, std::string_view fallbackKey);

}  // namespace vorn::screens
