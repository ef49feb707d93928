// The message module's screens, created by class name: the message centre and the long-push list
// with their details.
#pragma once

#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerMessageScreens(platform::ScreenRegistry& registry);

}  // namespace vorn
