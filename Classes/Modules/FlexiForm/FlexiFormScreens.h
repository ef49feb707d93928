// The screens of the flexible forms, registered by class name.
#pragma once

#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerFlexiFormScreens(platform::ScreenRegistry& registry);

}  // namespace vorn
