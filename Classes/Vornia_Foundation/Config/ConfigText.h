// A text field of a configuration record: none until the description gives a value. The description's
// JSON null also leaves a field without a value.
#pragma once

#include <optional>
#include <string>

namespace vorn {

using Text = std::optional<std::string>;

// The field's text, or the empty text when it has none.
inline const std::string& textOrEmpty(const Text& text) {
    static const std::string empty;
    return text ? *text : empty;
}

}  // namespace vorn
