/*
 * Repeats a step, blocking the calling thread between tries.
 */
#include "Platform/Storage/MomentaryFailure.h"

#include <thread>

namespace vorn::platform {

void repeatWhileFailingForTheMoment(const std::function<bool()>& step) {
    for (int attempt = 1; step() && attempt < kMomentaryAttempts; ++attempt) {
        // Sleeps 50, 100, then 150 ms; a fourth failure returns without sleeping.
        std::this_thread::sleep_for(kMomentaryPause * attempt);
    }
}

}  // namespace vorn::platform
