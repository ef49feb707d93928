/*
 * Decodes UTF-8 through ICU: utf8CharacterAt reads one character or one ill-formed sequence, and
 * the two loops walk a text by adding the length it returns, which is at least one, so they end.
 */
#include "Platform/Foundation/Utf8.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace vorn::platform {

Utf8Character utf8CharacterAt(std::string_view text, std::size_t at) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::size_t next = at;
    UChar32 codePoint = 0;
    // U8_NEXT reads the first byte without a bounds check, so at must be below text.size(); an
    // ill-formed sequence gives a negative code point.
    U8_NEXT(bytes, next, text.size(), codePoint);
    if (codePoint < 0) {
        return {kReplacementCharacter, next - at, false};
    }
    return {static_cast<char32_t>(codePoint), next - at, true};
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = utf8CharacterAt(text, at);
        if (!character.wellFormed) {
            return false;
        }
        at += character.length;
    }
    return true;
}

std::string validUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = utf8CharacterAt(text, at);
        if (character.wellFormed) {
            valid.append(text.substr(at, character.length));
        } else {
            // The bytes 61 E2 82 62 become "a", one U+FFFD and "b".
            valid.append(kReplacementCharacterUtf8);
        }
        at += character.length;
    }
    return valid;
}

}  // namespace vorn::platform
