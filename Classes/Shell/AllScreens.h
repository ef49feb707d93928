// Every screen the application can create by class name: the shell's own pages and each module's
// screens. The shell is the one place that knows every module; the application delegate calls this
// when it is made, so the runtime and every test fixture start with the same screens.
#pragma once

#include "Classes/Screens/CellFactory.h"
#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerAllScreens(platform::ScreenRegistry& registry);
// The row cells the modules lend to the lists of other modules.
void registerAllCells(screens::CellRegistry& registry);

}  // namespace vorn
