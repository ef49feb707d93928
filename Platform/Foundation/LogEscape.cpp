#include "Platform/Foundation/LogEscape.h"

#include <algorithm>

namespace vorn::platform {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool isC0OrDelete(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

// A C1 control in UTF-8 is 0xC2 followed by 0x80 to 0x9F.
bool isC1At(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

// U+2028 and U+2029, the line and paragraph separators (0xE2 0x80 0xA8 and 0xA9 in UTF-8): editors,
// log viewers and script engines break lines on them.
bool isLineSeparatorAt(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) == 0xE2 && at + 2 < text.size() &&
           static_cast<unsigned char>(text[at + 1]) == 0x80 &&
           (static_cast<unsigned char>(text[at + 2]) == 0xA8 ||
            static_cast<unsigned char>(text[at + 2]) == 0xA9);
}

void appendHex(std::string& out, unsigned char byte) {
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

}  // namespace

std::string escapeControlCharacters(std::string_view text) {
    const bool clean = std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return isC0OrDelete(byte) || byte == 0xC2 || byte == 0xE2;
    });
    if (clean) {
        return std::string(text);  // the common case: one copy, no byte-by-byte append
    }
    std::string escaped;
    escaped.reserve(text.size() + 16);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (isC0OrDelete(byte)) {
            escaped += "\\x";
            appendHex(escaped, byte);
        } else if (isC1At(text, at)) {
            escaped += "\\u00";
            appendHex(escaped, static_cast<unsigned char>(text[++at]));
        } else if (isLineSeparatorAt(text, at)) {
            escaped += static_cast<unsigned char>(text[at + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            at += 2;
        } else {
            escaped += text[at];
        }
    }
    return escaped;
}

}  // namespace vorn::platform
