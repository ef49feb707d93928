/*
 * Turns the run loop while the application starts and words how far it got. settleStartup ends on
 * quiet, not on StartupProgress, so requests may still be waiting when it returns; startupProgress
 * takes the counts, and readinessLine turns them into one line. The start pages have a wait of
 * their own, since a splash can outlast a quiet loop.
 */
#include "apps/vornia/Runtime/StartupSettling.h"

#include <chrono>
#include <vector>

#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Vornia_Foundation/Storage/TableCreation.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/Window.h"

namespace vorn::runtime {
namespace {

std::string counted(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// How the start-up requests ended, once none waits any more.
std::string requestsEnded(const StartupProgress& progress) {
    if (progress.requestsFailed == 0) {
        return "start-up requests answered";
    }
    // Blaming the server needs every ended request to be an unreachable one. With 0 answered, 3
    // failed and 2 of those unreachable, the line below gives "3 of 3 start-up requests failed".
    if (progress.requestsAnswered == 0 && progress.requestsUnreachable == progress.requestsFailed) {
        return "start-up requests failed: the server could not be reached";
    }
    return std::to_string(progress.requestsFailed) + " of " +
           counted(progress.requestsAnswered + progress.requestsFailed, "start-up request failed",
                   "start-up requests failed");
}

std::string progressLine(const StartupProgress& progress, std::chrono::milliseconds elapsed) {
    const std::string after = std::to_string(elapsed.count()) + " ms";
    if (progress.ready()) {
        return "vornia: ready after " + after + " (" + requestsEnded(progress) + ", root container built)";
    }
    // Never empty once filled: the three checks below are the opposites of those in ready(), which
    // was false.
    std::vector<std::string> waits;
    if (progress.requestsWaiting > 0) {
        waits.push_back(counted(progress.requestsWaiting, "start-up request", "start-up requests"));
    }
    if (progress.picturesWaiting > 0) {
        waits.push_back(counted(progress.picturesWaiting, "picture", "pictures"));
    }
    if (!progress.rootContainerBuilt) {
        waits.push_back("the root container");
    }
    std::vector<std::string> done;
    // How the requests ended is told only when no picture waits either, the same condition ready()
    // sets.
    if (progress.requestsWaiting == 0 && progress.picturesWaiting == 0) {
        done.push_back(requestsEnded(progress));
    }
    if (progress.rootContainerBuilt) {
        done.push_back("root container built");
    }
    std::string waited;
    for (std::size_t index = 0; index < waits.size(); ++index) {
        // Two waits are joined by " and " alone; three read "2 start-up requests, 1 picture and
        // the root container".
        waited += (index == 0 ? "" : index + 1 == waits.size() ? " and " : ", ") + waits[index];
    }
    return "vornia: still not ready after " + after + ": still waiting for " + waited +
           (done.empty() ? "" : " (" + platform::join(done, ", ") + ")");
}

}  // namespace

StartupProgress startupProgress() {
    const auto& window = platform::Application::shared().keyWindow();
    const auto& requests = VornJsonEngine::sharedEngine();
    const VornJsonEngine::RequestEnds ended = requests->requestEnds();
    return {.rootContainerBuilt = window && window->rootViewController(),
            .requestsWaiting = requests->waitingGetCount(),
            .picturesWaiting = VornImageEngine::sharedEngine()->waitingGetCount(),
            .requestsAnswered = ended.answered,
            .requestsFailed = ended.failed,
            .requestsUnreachable = ended.unreachable,
            .tablesWaitForALock = tablesWaitForALock()};
}

std::string readinessLine(const StartupProgress& progress, std::chrono::milliseconds elapsed) {
    return progressLine(progress, elapsed) +
           (progress.tablesWaitForALock
                ? "; the database's tables wait for the write lock another program holds (the stores "
                  "cannot read until they are made)"
                : "");
}

void settleStartup(platform::RunLoop& loop, const std::function<bool()>& cutShort, platform::Duration quiet,
                   platform::Duration limit) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto lastBusy = start;
    // With the defaults, work last run at 1.2 s ends the wait at about 1.5 s, while a timer that
    // keeps firing holds it until the 10 s limit. The limit is checked between turns, so one long
    // piece of work can overrun it.
    while (Clock::now() - lastBusy < quiet && Clock::now() - start < limit && !cutShort()) {
        bool ran = false;
        // Waits for work (a reply, a timer) for a short while; anything that runs restarts the quiet time.
        loop.runUntil(
            [&] {
                // Once something ran, the short circuit keeps a further call of this condition
                // from running more, so control returns to the checks of the outer loop.
                ran = ran || loop.runOnce();
                return ran || cutShort();
            },
            platform::Duration(0.02));
        if (ran) {
            lastBusy = Clock::now();
        }
    }
}

bool startPagesShow() {
    const auto& window = platform::Application::shared().keyWindow();
    // Without a key window this answers false, so waitForStartPagesToEnd does not wait for one to
    // appear.
    return window && !platform::findViewsByKind(*window, "SplashView").empty();
}

void waitForStartPagesToEnd(platform::RunLoop& loop, const std::function<bool()>& cutShort,
                            platform::Duration limit) {
    // The result is dropped: a caller that must know whether the pages ended, the limit passed or
    // cutShort held has to ask startPagesShow again.
    loop.runUntil([&] { return !startPagesShow() || cutShort(); }, limit);
}

}  // namespace vorn::runtime
