// The home module's screens, created by class name: the search page and, by the chosen type, the
// result pages it opens.
#pragma once

#include <string>

#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

// Registers every screen of the home module.
void registerHomeScreens(platform::ScreenRegistry& registry);

// The class name of the result page for a search type: 0 products, 1 shops, any other information.
std::string searchResultScreenName(int searchType);

}  // namespace vorn
