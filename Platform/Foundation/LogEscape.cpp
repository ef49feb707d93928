#include "Platform/Foundation/LogEscape.h"

#include <algorithm>

#include "Platform/Foundation/Utf8.h"

namespace vorn::platform {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool isPrintableAscii(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F;
}

void appendHex(std::string& out, unsigned char byte) {
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

// One character that is not ASCII, as it is written: a C1 control and the line and paragraph separators
// (editors, log viewers and script engines break lines on them) as "\u" escapes, an ill-formed sequence
// as U+FFFD.
void appendWideCharacter(std::string& out, std::string_view bytes, const Utf8Character& character) {
    if (!character.wellFormed) {
        out += kReplacementCharacterUtf8;
    } else if (character.codePoint <= 0x9F) {
        out += "\\u00";
        appendHex(out, static_cast<unsigned char>(character.codePoint));
    } else if (character.codePoint == 0x2028 || character.codePoint == 0x2029) {
        out += character.codePoint == 0x2028 ? "\\u2028" : "\\u2029";
    } else {
        out += bytes;
    }
}

// Whether the text is written as it stands: well-formed, with no control byte and no lead byte of a C1
// control (0xC2) or of a line separator (0xE2). Most lines, Chinese ones too, take one copy this way.
bool standsAsItIs(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) {
                            const auto byte = static_cast<unsigned char>(c);
                            return byte < 0x20 || byte == 0x7F || byte == 0xC2 || byte == 0xE2;
                        }) &&
           isValidUtf8(text);
}

}  // namespace

std::string escapeControlCharacters(std::string_view text) {
    if (standsAsItIs(text)) {
        return std::string(text);  // the common case: one copy, no character-by-character append
    }
    std::string escaped;
    escaped.reserve(text.size() + 16);
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            const Utf8Character character = utf8CharacterAt(text, at);
            appendWideCharacter(escaped, text.substr(at, character.length), character);
            at += character.length;
            continue;
        }
        if (isPrintableAscii(text[at])) {
            escaped += text[at];
        } else {
            escaped += "\\x";
            appendHex(escaped, byte);
        }
        ++at;
    }
    return escaped;
}

std::string quotedText(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    for (const char character : text) {
        switch (character) {
            case '\n':
                result += "\\n";
                break;
            case '"':
                result += "\\\"";
                break;
            case '\\':
                result += "\\\\";
                break;
            default:
                result += character;
        }
    }
    return "\"" + escapeControlCharacters(result) + "\"";
}

}  // namespace vorn::platform
