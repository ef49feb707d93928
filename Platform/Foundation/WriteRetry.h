// A store's write that failed (a full disk, an I/O error) is made again while the run lasts: on the main
// run loop, after a pause that starts at half a second and doubles up to a minute, until a try succeeds.
// When the run ends the store makes its last tries (`tryBeforeTheRunEnds`) and says if they failed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Foundation/Clock.h"

namespace vorn::platform {

class WriteRetry {
  public:
    static constexpr Duration kFirstPause{0.5};
    static constexpr Duration kLongestPause{60};

    // `what` names the store in the log, `notDone` what a failure left ("not saved" for a write).
    // `tryAgain` runs on the main loop's thread and makes the write; its outcome is reported here like
    // any other write's.
    WriteRetry(std::string what, std::function<void()> tryAgain, std::string notDone = "not saved");
    // A try not made yet is dropped.
    ~WriteRetry();
    WriteRetry(const WriteRetry&) = delete;
    WriteRetry& operator=(const WriteRetry&) = delete;

    // Any thread. A failure schedules a try (unless one is scheduled), each one in a row after a longer
    // pause; a success makes the next failure's pause the shortest again.
    void failed();
    void succeeded();

  private:
    struct State;
    std::shared_ptr<State> state_;
};

// The end of a run: `attempt` is made at most three times, a fraction of a second apart, until it
// succeeds; answers whether it did. The loop no longer runs, so the pauses are real time.
bool tryBeforeTheRunEnds(const std::function<bool()>& attempt);

}  // namespace vorn::platform
