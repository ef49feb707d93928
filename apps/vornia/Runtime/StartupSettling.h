// Lets the application finish starting before the first command: the run loop turns until it has been
// quiet for a moment (the start-up requests answered, the first screen built) or a limit passes.
#pragma once

#include "Platform/Foundation/RunLoop.h"

namespace vorn::runtime {

void settleStartup(platform::RunLoop& loop, platform::Duration quiet = platform::Duration(0.3),
                   platform::Duration limit = platform::Duration(10));

// Runs the loop while the splash view is on the key window, at most `limit`.
void waitForSplashToEnd(platform::RunLoop& loop, platform::Duration limit = platform::Duration(20));

}  // namespace vorn::runtime
