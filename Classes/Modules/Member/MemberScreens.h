// The member module's screens, registered by class name.
#pragma once

#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerMemberScreens(platform::ScreenRegistry& registry);

}  // namespace vorn
