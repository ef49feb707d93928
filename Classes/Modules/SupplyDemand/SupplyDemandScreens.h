// The supply-and-demand board's screens, and the row it lends to other modules' lists, registered by
// class name.
#pragma once

#include "Classes/Screens/CellFactory.h"
#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerSupplyDemandScreens(platform::ScreenRegistry& registry);
// The post row (favourites).
void registerSupplyDemandCells(screens::CellRegistry& registry);

}  // namespace vorn
