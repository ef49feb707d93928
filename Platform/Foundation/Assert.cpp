/*
 * Reports a failed check on stderr and, in builds with VORN_CHECKS, aborts.
 */
#include "Platform/Foundation/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace vorn::platform {

bool checksStopTheProgram() {
#ifdef VORN_CHECKS
    return true;
#else
    return false;
#endif
}

void checkFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s: %s\n", file, line, condition, message);
    // std::abort need not flush open streams, so the line is pushed out first.
    std::fflush(stderr);
    if (checksStopTheProgram()) {
        std::abort();
    }
}

}  // namespace vorn::platform
