// The community module's screens (the forum, and the circle beside it), created by class name.
#pragma once

#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerCommunityScreens(platform::ScreenRegistry& registry);

}  // namespace vorn
