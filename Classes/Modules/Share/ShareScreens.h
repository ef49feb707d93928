// The share module's pages, the QR scan pages and the project QR code page, registered by class name.
#pragma once

#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerShareScreens(platform::ScreenRegistry& registry);

}  // namespace vorn
