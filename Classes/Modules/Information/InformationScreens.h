// The information module's screens, and the row it lends to other modules' lists, registered by class
// name.
#pragma once

#include "Classes/Screens/CellFactory.h"
#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerInformationScreens(platform::ScreenRegistry& registry);
// The article row (favourites, search results).
void registerInformationCells(screens::CellRegistry& registry);

}  // namespace vorn
