// The mall's screens, registered by class name.
#pragma once

#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerMallScreens(platform::ScreenRegistry& registry);

}  // namespace vorn
