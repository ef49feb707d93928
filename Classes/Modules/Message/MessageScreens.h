// The message module's screens, created by class name: the message centre and the long-push list
// with their details.
#pragma once

#include "Classes/Screens/CellFactory.h"
#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerMessageScreens(platform::ScreenRegistry& registry);
// The two lists' row cells.
void registerMessageCells(screens::CellRegistry& registry);

}  // namespace vorn
