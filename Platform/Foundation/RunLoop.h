// The main run loop: posted tasks, timers and delayed performs, all run on the thread that drives it,
// and the descriptors of its sources (the network's sockets), which it waits on while it has nothing to do.
#pragma once

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

// Something the loop waits on besides its own tasks and timers: descriptors, and a deadline in real time
// (a manual clock never holds it back, so a transfer's timeouts run whatever clock a test installs).
class RunLoopSource {
  public:
    using RealTime = std::chrono::steady_clock::time_point;

    virtual ~RunLoopSource() = default;
    // Appends the descriptors to wait on, each with its events.
    virtual void addDescriptors(std::vector<pollfd>& descriptors) const = 0;
    virtual std::optional<RealTime> deadline() const = 0;
    // After a wait, with this source's descriptors as the wait left them; acts on those that are ready
    // and on a deadline that has passed. Answers whether it did anything.
    virtual bool dispatch(std::span<const pollfd> descriptors) = 0;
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

    // Loop thread only: the loop waits on the source too, until it is removed. The source outlives that.
    void addSource(RunLoopSource& source);
    void removeSource(RunLoopSource& source);

    // Loop thread only, from here to the end of the list; a call from another thread fails a VORN_ASSERT.

    // A timer that fires after `delay` (and then every `delay` when repeating).
    std::shared_ptr<Timer> schedule(Duration delay, Task task, bool repeats = false);

    // Delayed selectors: a perform is known by (target, name); delay 0 runs after the current callback.
    void performAfter(const void* target, std::string name, Duration delay, Task task);
    void cancelPerforms(const void* target, std::string_view name);
    void cancelPerforms(const void* target);
    bool hasPendingPerform(const void* target, std::string_view name) const;

    // Runs every ready task, ready source and due timer once; answers whether anything ran.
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

    using RealTime = RunLoopSource::RealTime;
    // Polls the sources' descriptors (and the wake-up descriptor when `wakeAt` is set, waiting until
    // then at most) and dispatches them; answers whether a source did anything.
    bool pollSources(std::optional<RealTime> wakeAt);
    void wakeUp() const;

    // What one poll of the sources gathers, kept from one turn to the next so a turn allocates nothing.
    // One set per nesting level: a source's dispatch may run the loop again (a modal wait).
    struct PollScratch {
        std::vector<pollfd> descriptors;
        std::vector<std::size_t> ends;  // where each source's descriptors end
        std::vector<RunLoopSource*> sources;
    };
    std::vector<std::unique_ptr<PollScratch>> pollScratch_;  // loop thread only
    std::size_t pollDepth_ = 0;

    mutable std::mutex mutex_;
    // Written by other threads (and `stop`) to end a wait; poll watches it with the sources.
    const int wakeDescriptor_;
    bool waiting_ = false;                 // under the mutex: a post while it is set must wake the loop
    std::vector<RunLoopSource*> sources_;  // loop thread only
    std::vector<Task> tasks_;              // in the order posted
    std::map<TimerKey, std::uint64_t> schedule_;
    std::map<std::uint64_t, std::pair<TimerKey, TimerEntry>> timers_;
    std::uint64_t nextId_ = 1;
    bool stopped_ = false;
    const std::thread::id thread_ = std::this_thread::get_id();
    std::unique_ptr<Clock> clock_;
    ManualClock* manualClock_ = nullptr;
};

}  // namespace vorn::platform
