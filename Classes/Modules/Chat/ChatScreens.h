// The chat module's screens, registered by class name.
#pragma once

#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerChatScreens(platform::ScreenRegistry& registry);

}  // namespace vorn
