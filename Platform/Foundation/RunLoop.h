// The main run loop: posted tasks, timers and delayed performs, all run on the thread that drives it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "Platform/Foundation/Clock.h"

namespace vorn::platform {

class RunLoop;

// A scheduled timer. It stays valid until it fires (one-shot) or is invalidated (repeating too).
class Timer {
  public:
    void invalidate();
    bool isValid() const;

  private:
    friend class RunLoop;
    Timer(RunLoop& loop, std::uint64_t id) : loop_(&loop), id_(id) {}

    RunLoop* loop_;
    std::uint64_t id_;
};

class RunLoop {
  public:
    using Task = std::function<void()>;

    // The process's main loop. Its clock is the system clock until a test installs a manual one.
    static RunLoop& main();

    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    const Clock& clock() const { return *clock_; }
    // Replaces the clock by a new manual clock starting at `origin` and answers it; drops every pending
    // task and timer.
    ManualClock& useManualClock(TimePoint origin = ManualClock::kDefaultOrigin);
    // Back to the system clock, pending work dropped (tests call it in their tear-down).
    void useSystemClock();
    // Drops every pending task, timer and perform.
    void reset();

    // The thread the loop belongs to: the one that built it (the program's main thread for the main
    // loop, which is built while the program starts).
    bool isLoopThread() const { return std::this_thread::get_id() == thread_; }

    // Any thread: the task runs on the loop's thread, after the tasks posted before it.
    void post(Task task);
    // Any thread: `run` returns.
    void stop();

    // Loop thread only, from here to the end of the list; a call from another thread fails a VORN_ASSERT.

    // A timer that fires after `delay` (and then every `delay` when repeating).
    std::shared_ptr<Timer> schedule(Duration delay, Task task, bool repeats = false);

    // Delayed selectors: a perform is known by (target, name); delay 0 runs after the current callback.
    void performAfter(const void* target, std::string name, Duration delay, Task task);
    void cancelPerforms(const void* target, std::string_view name);
    void cancelPerforms(const void* target);
    bool hasPendingPerform(const void* target, std::string_view name) const;

    // Runs every ready task and due timer once; answers whether anything ran.
    bool runOnce();
    // Runs until the predicate holds or `timeout` of real time passed; answers the predicate.
    bool runUntil(const std::function<bool()>& predicate, Duration timeout = Duration(10));
    // Runs until `stop` is called.
    void run();

  private:
    friend class Timer;

    struct TimerEntry {
        TimePoint due;
        // A repeating timer's n-th firing is due at start + n intervals, each moment rounded on its own,
        // so rounding an interval to whole ticks never adds up over many firings.
        TimePoint start;
        Duration interval;
        bool repeats;
        Task task;
        const void* target = nullptr;
        std::string name;
        std::uint64_t firings = 0;
    };

    using TimerKey = std::pair<TimePoint, std::uint64_t>;  // ordered by due time, then by scheduling order

    std::uint64_t addTimer(TimerEntry entry);
    void invalidate(std::uint64_t id);
    bool isValid(std::uint64_t id) const;
    bool fireNextTimerDueBy(TimePoint limit);
    bool runPostedTasks();
    std::optional<TimePoint> nextDue() const;
    void fireTimersUntil(TimePoint target);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    std::map<TimerKey, std::uint64_t> schedule_;
    std::map<std::uint64_t, std::pair<TimerKey, TimerEntry>> timers_;
    std::uint64_t nextId_ = 1;
    bool stopped_ = false;
    const std::thread::id thread_ = std::this_thread::get_id();
    std::unique_ptr<Clock> clock_;
    ManualClock* manualClock_ = nullptr;
};

}  // namespace vorn::platform
