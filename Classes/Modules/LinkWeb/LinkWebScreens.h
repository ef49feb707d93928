// The link tab's screens, created by class name: the list of links and the web page of one.
#pragma once

#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerLinkWebScreens(platform::ScreenRegistry& registry);

}  // namespace vorn
