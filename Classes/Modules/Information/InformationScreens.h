// The information module's screens, created by class name.
#pragma once

#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerInformationScreens(platform::ScreenRegistry& registry);

}  // namespace vorn
