// A screen transition in progress: animated transitions end when the main run loop's clock has
// passed their duration, others at once. Starting a new transition ends the running one first.
#pragma once

#include <functional>
#include <memory>

#include "Platform/Foundation/Clock.h"

namespace vorn::platform {

class Timer;

class Transition {
  public:
    static constexpr double kSeconds = 0.35;

    Transition() = default;
    ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    void start(bool animated, std::function<void()> finish);
    // Ends the running transition now, if any.
    void finishNow();
    bool isRunning() const { return static_cast<bool>(finish_); }

  private:
    std::function<void()> finish_;
    std::shared_ptr<Timer> timer_;
};

}  // namespace vorn::platform
