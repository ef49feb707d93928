// The screens of the map module, created by class name: the driving-route screen, the about-merchant
// page and the web map pages.
#pragma once

#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerMapScreens(platform::ScreenRegistry& registry);

}  // namespace vorn
