// The HTML description of the detail screens (articles, products): shown in a web view that grows to
// its content inside the screen's own scrolling page, and whose links leave for the system.
#pragma once

#include <string_view>

#include "Platform/UI/WebView.h"

namespace vorn::screens {

// The description has loaded: it fades in, stops bouncing, takes the height of its content and lets the
// page show through.
void showLoadedDescription(platform::WebView& webView);

// Whether a link of the description loads in the web view: one the system can open is handed to the
// system instead.
bool loadsInPlace(std::string_view url);

}  // namespace vorn::screens
