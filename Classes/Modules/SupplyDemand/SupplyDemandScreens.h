// The supply-and-demand board's screens, created by class name.
#pragma once

#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerSupplyDemandScreens(platform::ScreenRegistry& registry);

}  // namespace vorn
