#include "Platform/Foundation/Clock.h"

#include <algorithm>

namespace vorn::platform {

// Manual time starts at the same moment on every run, not at the machine's uptime: seconds are doubles,
// so how a sum of small steps rounds depends on how far from zero it is counted. Starting at a fixed
// moment makes every test's arithmetic the same on every machine and at every hour.
constexpr Duration kManualStart{8192.0};

ManualClock::ManualClock(std::chrono::system_clock::time_point wallStart)
    : start_(kManualStart), now_(start_), wallStart_(wallStart) {}

std::chrono::system_clock::time_point ManualClock::wallNow() const {
    return wallStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(now_ - start_);
}

void ManualClock::advance(Duration delta) {
    const TimePoint target = now_ + delta;
    if (advanceHandler_) {
        advanceHandler_(target);
    }
    // A nested advance (a timer that waits on the loop) may already have moved past `target`.
    now_ = std::max(now_, target);
}

}  // namespace vorn::platform
