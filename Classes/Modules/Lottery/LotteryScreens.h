// The lottery module's screens: the prize wheel (layout 1) and the scratch card (layout 2).
#pragma once

#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerLotteryScreens(platform::ScreenRegistry& registry);

}  // namespace vorn
