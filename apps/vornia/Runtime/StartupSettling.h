// Lets the application finish starting before the first command: the run loop turns until it has been
// quiet for a moment (the start-up requests answered, the first screen built) or a limit passes.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "Platform/Foundation/RunLoop.h"

namespace vorn::runtime {

// How far the application has started. It is ready once the root container is built and every
// start-up request (and the pictures they asked for) has ended, answered or failed; timers still running
// (the start picture's fade, the splash) do not count.
struct StartupProgress {
    bool rootContainerBuilt = false;
    std::size_t requestsWaiting = 0;
    std::size_t picturesWaiting = 0;
    // The requests that ended: answered, and failed (those that reached no server among them).
    std::size_t requestsAnswered = 0;
    std::size_t requestsFailed = 0;
    std::size_t requestsUnreachable = 0;
    // Another program holds the database's write lock, and the tables wait for it (the stores cannot read).
    bool tablesWaitForALock = false;

    bool ready() const { return rootContainerBuilt && requestsWaiting == 0 && picturesWaiting == 0; }
};

// The running application's progress: the key window's root container and the shared engines' waits.
StartupProgress startupProgress();

// The line that says when the application could be used: "vornia: ready after 812 ms (start-up requests
// answered, root container built)", or what it still waits for when it is not ready. Failed requests are
// named instead of answered ones ("start-up requests failed: the server could not be reached", "2 of 7
// start-up requests failed"). Tables that wait for another program's write lock are named after either.
std::string readinessLine(const StartupProgress& progress, std::chrono::milliseconds elapsed);

// `cutShort` ends the waits below at once when it holds (a signal that ends the run).
void settleStartup(platform::RunLoop& loop, const std::function<bool()>& cutShort,
                   platform::Duration quiet = platform::Duration(0.3),
                   platform::Duration limit = platform::Duration(10));

// Whether the start pages still show: the splash view on the key window.
bool startPagesShow();

// Runs the loop while the start pages show, at most `limit`.
void waitForStartPagesToEnd(platform::RunLoop& loop, const std::function<bool()>& cutShort,
                            platform::Duration limit = platform::Duration(20));

}  // namespace vorn::runtime
