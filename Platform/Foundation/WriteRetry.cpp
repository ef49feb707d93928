#include "Platform/Foundation/WriteRetry.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn::platform {
namespace {

constexpr std::string_view kRetryPerform = "retryWrite";

}  // namespace

struct WriteRetry::State {
    const std::string what;
    const std::function<void()> tryAgain;
    const std::string notDone;
    std::mutex mutex;
    int failuresInARow = 0;
};

WriteRetry::WriteRetry(std::string what, std::function<void()> tryAgain, std::string notDone)
    : state_(std::make_shared<State>(std::move(what), std::move(tryAgain), std::move(notDone))) {}

WriteRetry::~WriteRetry() {
    // Elsewhere the try finds the state gone when it runs.
    if (RunLoop::main().isLoopThread()) {
        RunLoop::main().cancelPerforms(state_.get(), kRetryPerform);
    }
}

void WriteRetry::failed() {
    Duration pause;
    {
        const std::lock_guard lock(state_->mutex);
        pause = std::min(kFirstPause * (1 << std::min(state_->failuresInARow, 16)), kLongestPause);
        ++state_->failuresInARow;
    }
    logFormat("%@ %@; tried again in %@ s", state_->what, state_->notDone, pause.count());
    // Scheduled from the loop's own thread, which a failed write in the background is not; a store gone
    // by then has nothing left to write.
    RunLoop::main().post([weak = std::weak_ptr<State>(state_), pause] {
        const auto state = weak.lock();
        RunLoop& loop = RunLoop::main();
        // Asked of the loop rather than remembered: a loop that was reset has dropped the try.
        if (!state || loop.hasPendingPerform(state.get(), kRetryPerform)) {
            return;
        }
        loop.performAfter(state.get(), std::string(kRetryPerform), pause, [weak] {
            if (const auto alive = weak.lock()) {
                alive->tryAgain();
            }
        });
    });
}

void WriteRetry::succeeded() {
    const std::lock_guard lock(state_->mutex);
    state_->failuresInARow = 0;
}

bool tryBeforeTheRunEnds(const std::function<bool()>& attempt) {
    constexpr std::chrono::milliseconds kPauses[] = {std::chrono::milliseconds(200),
                                                     std::chrono::milliseconds(400)};
    if (attempt()) {
        return true;
    }
    for (const auto pause : kPauses) {
        std::this_thread::sleep_for(pause);
        if (attempt()) {
            return true;
        }
    }
    return false;
}

}  // namespace vorn::platform
