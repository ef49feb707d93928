// The server's reply envelope: JSON wrapped as a call of the callback name the request carried,
// "vorniacallback(" + JSON + ")".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn {

inline constexpr std::string_view kJsonCallbackKey = "jsoncallback";
inline constexpr std::string_view kJsonCallbackName = "vorniacallback";
inline constexpr std::string_view kAppIdKey = "appId";
// Replies shorter than this (in UTF-16 units, as the platform counts text) carry nothing.
inline constexpr std::size_t kShortestReplyLength = 17;

// The length of UTF-8 text in UTF-16 units; none when the bytes are not valid UTF-8.
std::optional<std::size_t> utf16LengthOfUtf8(std::string_view bytes);

// A JSON object or array parsed from text; JSON null for no text, text that is not JSON, or JSON that
// is neither an object nor an array.
platform::Dictionary jsonValueOfText(std::optional<std::string_view> text);

// A reply body unwrapped and parsed, and when it gives nothing, why: its value is JSON null for a body
// that is not UTF-8, shorter than the shortest reply, cut short, not JSON, or JSON that is neither an
// object nor an array; the callback prefix is removed only at the very start and the closing
// parenthesis only at the very end.
struct ReplyReading {
    platform::Dictionary value;
    std::string problem;    // empty when the reply was read
    std::string_view text;  // the JSON text read, in the body; empty when the reply was refused
};
ReplyReading readWrappedReply(std::string_view body);

// The value alone of `readWrappedReply`.
platform::Dictionary valueOfWrappedReply(std::string_view body);

// The one log line of a refused reply: the action and what was wrong, never its parameters.
void logRefusedReply(std::string_view action, const ReplyReading& reading);

}  // namespace vorn
