#include "Platform/Foundation/Clock.h"

#include <algorithm>

namespace vorn::platform {

ManualClock::ManualClock(TimePoint origin, std::chrono::system_clock::time_point wallStart)
    : start_(origin), now_(origin), wallStart_(wallStart) {}

std::chrono::system_clock::time_point ManualClock::wallNow() const {
    return wallStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(now_ - start_);
}

void ManualClock::advance(Duration delta) {
    const TimePoint target = now_ + toTicks(delta);
    if (advanceHandler_) {
        advanceHandler_(target);
    }
    // A nested advance (a timer that waits on the loop) may already have moved past `target`.
    now_ = std::max(now_, target);
}

}  // namespace vorn::platform
