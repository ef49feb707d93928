/*
 * Runs one finish callback per transition, either at once or from a timer on the main run loop,
 * and flushes a pending one before another starts.
 */
#include "Platform/UI/Transition.h"

#include "Platform/Foundation/RunLoop.h"

namespace vorn::platform {

Transition::~Transition() {
    if (timer_) {
        timer_->invalidate();
    }
}

void Transition::start(bool animated, std::function<void()> finish) {
    finishNow();
    finish_ = std::move(finish);
    if (!animated) {
        finishNow();
        return;
    }
    timer_ = RunLoop::main().schedule(Duration(kSeconds), [this] { finishNow(); });
}

void Transition::finishNow() {
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
    // Emptied before the call, so isRunning is already false and the callback may start another
    // transition.
    if (auto finish = std::exchange(finish_, {})) {
        finish();
    }
}

}  // namespace vorn::platform
