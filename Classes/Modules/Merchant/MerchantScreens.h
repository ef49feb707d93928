// The merchant module's screens, and the rows it lends to other modules' lists, registered by class name.
#pragma once

#include "Classes/Screens/CellFactory.h"
#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerMerchantScreens(platform::ScreenRegistry& registry);
// The branch row (favourites, home pages, search results) and the filter pages' row.
void registerMerchantCells(screens::CellRegistry& registry);

}  // namespace vorn
