// The key window's visible tree as JSON, for tools that read the screen: each view with its kind, frame,
// text, picture, tag, whether it is selected and whether it is disabled ("enabled": false; both for a
// control, and only when so) and visible subviews.
#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/View.h"

namespace vorn::runtime {

platform::Dictionary viewTreeJson(const platform::View& root);

}  // namespace vorn::runtime
