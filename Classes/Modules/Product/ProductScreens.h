// The product module's screens and the rows it lends to other modules' lists, registered by class name.
#pragma once

#include "Classes/Screens/CellFactory.h"
#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerProductScreens(platform::ScreenRegistry& registry);
// The product row (home search results) and the merchant detail's product row.
void registerProductCells(screens::CellRegistry& registry);

}  // namespace vorn
