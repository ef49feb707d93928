/*
 * Turns a colour written as text into a platform colour, handing over the four parsed components
 * unchanged.
 */
#include "Classes/Widgets/ColorOfText.h"

#include "Classes/Vornia_Foundation/Config/ColorText.h"

namespace vorn {

platform::Color colorOfText(const Text& text) {
    const ColorComponents color = colorFromTextOrWhite(text);
    return platform::Color::rgba(color.red, color.green, color.blue, color.alpha);
}

}  // namespace vorn
