#include "Classes/Vornia_Foundation/Server/ReplyEnvelope.h"

#include <string>

#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/Utf8.h"

namespace vorn {

std::optional<std::size_t> utf16LengthOfUtf8(std::string_view bytes) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const platform::Utf8Character character = platform::utf8CharacterAt(bytes, at);
        if (!character.wellFormed) {
            return std::nullopt;
        }
        units += character.codePoint >= 0x10000 ? 2 : 1;
        at += character.length;
    }
    return units;
}

platform::Dictionary jsonValueOfText(std::optional<std::string_view> text) {
    if (!text) {
        return nullptr;
    }
    platform::Dictionary value = platform::parseJson(*text);
    if (!value.is_object() && !value.is_array()) {
        return nullptr;
    }
    return value;
}

platform::Dictionary valueOfWrappedReply(std::string_view body) {
    // A UTF-16 unit takes at most four bytes, so a body this long is long enough if it is UTF-8 at all;
    // whether it is, the parser checks as it reads (the prefix it does not read is plain ASCII).
    constexpr std::size_t kSurelyLongEnough = 4 * kShortestReplyLength;
    if (body.size() < kSurelyLongEnough) {
        const auto length = utf16LengthOfUtf8(body);
        if (!length || *length < kShortestReplyLength) {
            return nullptr;
        }
    }
    const std::string prefix = std::string(kJsonCallbackName) + "(";
    if (platform::startsWith(body, prefix)) {
        body.remove_prefix(prefix.size());
    }
    if (platform::endsWith(body, ")")) {
        body.remove_suffix(1);
    }
    return jsonValueOfText(body);
}

}  // namespace vorn
