// UTF-8 text read one character at a time, with one rule for bytes that are not UTF-8: each ill-formed
// sequence (the longest start of one that could still have become a character, or else a single byte)
// reads as one U+FFFD REPLACEMENT CHARACTER. A stray byte, a sequence cut short, an overlong form, a
// surrogate and anything beyond U+10FFFF are all ill-formed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn::platform {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';
inline constexpr std::string_view kReplacementCharacterUtf8 = "\xEF\xBF\xBD";

struct Utf8Character {
    char32_t codePoint = kReplacementCharacter;  // U+FFFD for an ill-formed sequence
    std::size_t length = 1;                      // bytes taken, at least one
    bool wellFormed = false;
};

// The character that starts at byte `at` (before the end of `text`).
Utf8Character utf8CharacterAt(std::string_view text, std::size_t at);

// Whether the text holds no ill-formed sequence.
bool isValidUtf8(std::string_view text);

// The text with each ill-formed sequence replaced by U+FFFD.
std::string validUtf8(std::string_view text);

}  // namespace vorn::platform
