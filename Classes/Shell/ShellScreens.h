// The shell's own screens that are created by class name: the four "More" pages.
#pragma once

#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn::shell {

void registerShellScreens(platform::ScreenRegistry& registry);

}  // namespace vorn::shell
