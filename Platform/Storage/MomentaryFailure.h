// A failure of the moment (an I/O error, a lock, memory) keeps a step on the database file from being
// done once; the same step made again a little later usually succeeds. Opens of the file and the making
// of its tables are made again this way, so that one such failure never decides the run.
#pragma once

#include <chrono>
#include <functional>

namespace vorn::platform {

inline constexpr int kMomentaryAttempts = 4;
inline constexpr std::chrono::milliseconds kMomentaryPause{50};

// Makes `step` until it answers that it need not be made again, at most kMomentaryAttempts times in all
// (well within a second), the pause before each try one step longer. `step` answers true when a failure
// of the moment kept it from being done.
void repeatWhileFailingForTheMoment(const std::function<bool()>& step);

}  // namespace vorn::platform
