/*
 * Replaces the five characters that are special in markup with entities and copies the other bytes
 * unchanged.
 */
#include "Platform/Foundation/MarkupText.h"

namespace vorn::platform {

std::string escapeMarkup(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Each input character is looked at once, so the ampersand of an entity just written is not
    // escaped again.
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace vorn::platform
