// A colour given as text in the project description or by a view's own look ("#RRGGBB", "#RGB"), as
// the platform's colour.
#pragma once

#include "Classes/Vornia_Foundation/Config/ConfigText.h"
#include "Platform/UI/Color.h"

namespace vorn {

// White when the text cannot be read as a colour (ColorText.h says how it is read).
platform::Color colorOfText(const Text& text);

}  // namespace vorn
