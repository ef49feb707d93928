// Checks of what the code relies on and cannot go on without, such as the thread an operation runs on.
// A failed VORN_ASSERT names its file and line. With the build option VORN_CHECKS (scripts/test turns it
// on, whatever the optimisation and NDEBUG) it then stops the program; without, it only logs that line.
// The switch lives in Assert.cpp alone, so every library sees the same macro.
#pragma once

namespace vorn::platform {

// Whether a failed check stops the program (VORN_CHECKS).
bool checksStopTheProgram();
void checkFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace vorn::platform

#define VORN_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) \
                 : ::vorn::platform::checkFailed(#condition, message, __FILE__, __LINE__))
