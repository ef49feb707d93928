// How much of a chat message's text a bubble shows: a text longer than the build's limit
// (VORN_MAX_CHAT_BODY_CHARACTERS characters) is cut between whole characters and ends with a mark, so one
// message of tens of thousands of characters cannot make a bubble taller than the list can lay out or
// draw. The stored message keeps its whole text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn::chat {

inline constexpr std::string_view kCutMark = "…（内容过长，已截断）";

// The build's limit, in characters.
std::size_t maxShownBodyCharacters();

// `body` as it is when it has at most `limit` characters, else its first `limit` characters and the mark.
std::string shownChatBody(std::string_view body, std::size_t limit);
inline std::string shownChatBody(std::string_view body) {
    return shownChatBody(body, maxShownBodyCharacters());
}

}  // namespace vorn::chat
