// Colours of the project description: "#" and three or six hexadecimal digits.
#pragma once

#include <optional>

#include "Classes/Vornia_Foundation/Config/ConfigText.h"

namespace vorn {

struct ColorComponents {
    float red = 1;
    float green = 1;
    float blue = 1;
    float alpha = 1;

    friend bool operator==(const ColorComponents&, const ColorComponents&) = default;
};

// A text of 4 characters is widened by doubling characters 2 to 4; in a text of 7 or more, the pairs at
// characters 2-3, 4-5 and 6-7 are red, green and blue (the first character is not looked at, later ones
// are ignored); any other length gives white. A missing or empty text gives none.
std::optional<ColorComponents> colorFromText(const Text& text);
// The same, with white for a missing or empty text (every reader but the navigation-bar tint).
ColorComponents colorFromTextOrWhite(const Text& text);

}  // namespace vorn
