// Record texts that may be missing altogether (as opposed to empty), and how they meet stored values:
// a missing text is stored as NULL and a NULL or non-text column reads back as missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn {

using OptionalText = std::optional<std::string>;

inline platform::Dictionary valueOfText(const OptionalText& text) {
    return text ? platform::Dictionary(*text) : platform::Dictionary(nullptr);
}

inline OptionalText textOfValue(const platform::Dictionary& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number()) {
        return platform::stringValue(value);
    }
    return std::nullopt;
}

inline OptionalText textForKey(const platform::Dictionary& row, std::string_view key) {
    return textOfValue(platform::valueForKey(row, key));
}

// For a record kept outside the database (a property list has no null): a missing text leaves its key out.
inline void setTextForKey(platform::Dictionary& record, std::string_view key, const OptionalText& text) {
    if (text) {
        record[std::string(key)] = *text;
    }
}

}  // namespace vorn
