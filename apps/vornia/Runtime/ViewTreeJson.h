// The key window's visible tree as JSON, for tools that read the screen: each view with its kind, frame,
// text, picture, tag, whether it is selected and whether it is disabled ("enabled": false; both for a
// control, and only when so) and visible subviews.
#pragma once

#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/View.h"

namespace vorn::runtime {

// Texts and pictures that hold bytes which are no UTF-8 have each ill-formed sequence as U+FFFD.
platform::Dictionary viewTreeJson(const platform::View& root);

// The tree as JSON text, two spaces a level, that every JSON reader takes whatever its texts hold, once
// the console writes it out (control characters are escaped by then, DEL as "\u007f").
std::string viewTreeJsonText(const platform::View& root);

}  // namespace vorn::runtime
