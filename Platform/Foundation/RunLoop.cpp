/*
 * Runs work on one thread: other threads hand tasks over under a mutex, and the loop runs them
 * with the mutex released, so a callback may post, schedule or cancel. A turn runs the posted
 * tasks, then the ready sources, then the due timers, with posted tasks again after each timer.
 * Timers live in two maps that change together, one ordered by due time and one keyed by id. After
 * an idle turn the wait sleeps in ppoll, and an eventfd ends that sleep early for a post or a
 * stop.
 */
#include "Platform/Foundation/RunLoop.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "Platform/Foundation/Assert.h"
#include "Platform/Foundation/NoDestructor.h"

namespace vorn::platform {
namespace {

// A repeating timer never fires more often than this, so a zero interval cannot starve the loop.
constexpr Duration kMinimumRepeatInterval{0.001};

int makeWakeDescriptor() {
    const int descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (descriptor < 0) {
        throw std::runtime_error(std::string("cannot make the run loop's wake-up descriptor: ") +
                                 std::strerror(errno));
    }
    return descriptor;
}

// Clamped at zero because ppoll rejects a negative timeout, and a moment already past has to mean
// no wait. 1.25 s left gives 1 second and 250,000,000 nanoseconds.
timespec timeUntil(std::chrono::steady_clock::time_point moment) {
    const auto left =
        std::max(moment - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration(0));
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    return {static_cast<time_t>(seconds.count()),
            static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
}

}  // namespace

void Timer::invalidate() {
    loop_->invalidate(id_);
}

bool Timer::isValid() const {
    return loop_->isValid(id_);
}

RunLoop& RunLoop::main() {
    static NoDestructor<RunLoop> loop;
    return loop.get();
}

namespace {

// Built while the program starts, before any thread of ours runs: the main loop belongs to the main thread.
[[maybe_unused]] const RunLoop& kMainLoopBuiltAtStart = RunLoop::main();

}  // namespace

RunLoop::RunLoop() : wakeDescriptor_(makeWakeDescriptor()), clock_(std::make_unique<SystemClock>()) {}

RunLoop::~RunLoop() {
    close(wakeDescriptor_);
}

ManualClock& RunLoop::useManualClock(TimePoint origin) {
    // reset takes the mutex itself and the mutex is not recursive, so it has to finish before the
    // lock below is taken.
    reset();
    auto manual = std::make_unique<ManualClock>(origin);
    manual->setAdvanceHandler([this](TimePoint target) { fireTimersUntil(target); });
    const std::lock_guard lock(mutex_);
    // A plain pointer to the clock that clock_ owns. The two change together, and the reference
    // answered here dies with the next change of clock.
    manualClock_ = manual.get();
    clock_ = std::move(manual);
    return *manualClock_;
}

void RunLoop::useSystemClock() {
    reset();
    const std::lock_guard lock(mutex_);
    manualClock_ = nullptr;
    clock_ = std::make_unique<SystemClock>();
}

// Sources stay registered, and nextId_ keeps counting, so a Timer handle from before the reset
// does not match a timer made after it.
void RunLoop::reset() {
    const std::lock_guard lock(mutex_);
    tasks_.clear();
    schedule_.clear();
    timers_.clear();
    stopped_ = false;
}

void RunLoop::post(Task task) {
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        // Read under the same lock as the push: either the loop finds the task before it starts to
        // wait, or this post sees waiting_ set and writes the wake-up.
        wake = waiting_;
    }
    if (wake) {
        wakeUp();
    }
}

void RunLoop::wakeUp() const {
    const std::uint64_t one = 1;
    // Fails only when the counter is full, and then a wake-up is pending anyway.
    [[maybe_unused]] const auto written = write(wakeDescriptor_, &one, sizeof one);
}

void RunLoop::addSource(RunLoopSource& source) {
    VORN_ASSERT(isLoopThread(), "RunLoop::addSource runs on the loop's thread only");
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.push_back(&source);
    }
}

void RunLoop::removeSource(RunLoopSource& source) {
    VORN_ASSERT(isLoopThread(), "RunLoop::removeSource runs on the loop's thread only");
    std::erase(sources_, &source);
}

std::shared_ptr<Timer> RunLoop::schedule(Duration delay, Task task, bool repeats) {
    VORN_ASSERT(isLoopThread(), "RunLoop::schedule runs on the loop's thread only");
    // Only the interval is raised to the minimum; the first firing keeps the delay given. A
    // repeating timer with delay 0 is due at once, and its second firing is due two intervals (2
    // ms) after the start.
    const Duration interval = repeats ? std::max(delay, kMinimumRepeatInterval) : delay;
    const TimePoint now = clock_->now();
    const std::uint64_t id =
        addTimer(TimerEntry{now + toTicks(delay), now, interval, repeats, std::move(task)});
    // The handle holds only the loop and the id, so dropping it leaves the timer scheduled.
    return std::shared_ptr<Timer>(new Timer(*this, id));
}

void RunLoop::performAfter(const void* target, std::string name, Duration delay, Task task) {
    VORN_ASSERT(isLoopThread(), "RunLoop::performAfter runs on the loop's thread only");
    const TimePoint now = clock_->now();
    addTimer(TimerEntry{now + toTicks(delay), now, delay, false, std::move(task), target, std::move(name)});
}

void RunLoop::cancelPerforms(const void* target, std::string_view name) {
    VORN_ASSERT(isLoopThread(), "RunLoop::cancelPerforms runs on the loop's thread only");
    const std::lock_guard lock(mutex_);
    for (auto it = timers_.begin(); it != timers_.end();) {
        const TimerEntry& entry = it->second.second;
        if (entry.target == target && entry.name == name) {
            schedule_.erase(it->second.first);
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
}

void RunLoop::cancelPerforms(const void* target) {
    VORN_ASSERT(isLoopThread(), "RunLoop::cancelPerforms runs on the loop's thread only");
    const std::lock_guard lock(mutex_);
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->second.second.target == target) {
            schedule_.erase(it->second.first);
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
}

bool RunLoop::hasPendingPerform(const void* target, std::string_view name) const {
    VORN_ASSERT(isLoopThread(), "RunLoop::hasPendingPerform runs on the loop's thread only");
    const std::lock_guard lock(mutex_);
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& item) {
        return item.second.second.target == target && item.second.second.name == name;
    });
}

std::uint64_t RunLoop::addTimer(TimerEntry entry) {
    std::uint64_t id = 0;
    {
        const std::lock_guard lock(mutex_);
        id = nextId_++;
        // The id breaks ties: of timers 7 and 8 due at the same moment, 7 fires first. The due
        // time is read before the entry is moved away.
        const TimerKey key{entry.due, id};
        schedule_.emplace(key, id);
        timers_.emplace(id, std::make_pair(key, std::move(entry)));
    }
    return id;
}

void RunLoop::invalidate(std::uint64_t id) {
    const std::lock_guard lock(mutex_);
    const auto found = timers_.find(id);
    if (found != timers_.end()) {
        schedule_.erase(found->second.first);
        timers_.erase(found);
    }
}

bool RunLoop::isValid(std::uint64_t id) const {
    const std::lock_guard lock(mutex_);
    return timers_.contains(id);
}

bool RunLoop::fireNextTimerDueBy(TimePoint limit) {
    Task task;
    {
        const std::lock_guard lock(mutex_);
        if (schedule_.empty() || schedule_.begin()->first.first > limit) {
            return false;
        }
        const auto [key, id] = *schedule_.begin();
        schedule_.erase(schedule_.begin());
        auto found = timers_.find(id);
        TimerEntry& entry = found->second.second;
        // The manual clock steps forward to the timer's due time, so the task reads the moment it
        // was scheduled for and not the target of the whole advance.
        if (manualClock_ != nullptr && key.first > manualClock_->now()) {
            manualClock_->setNow(key.first);
        }
        if (entry.repeats) {
            // Copy: the task may invalidate its own timer while it runs.
            task = entry.task;
            ++entry.firings;
            // With start 10 s and interval 0.5 s, the first firing sets firings to 1 and the next
            // due time to 10 + 0.5 * 2 = 11 s. Missed moments are not skipped: a late loop fires
            // them one after another.
            const TimerKey next{
                entry.start + toTicks(entry.interval * static_cast<double>(entry.firings + 1)), id};
            // Both maps must hold the new key. With the old one here, invalidate would leave the
            // schedule entry behind, and a later firing would look up a timer that is gone.
            found->second.first = next;
            schedule_.emplace(next, id);
        } else {
            task = std::move(entry.task);
            timers_.erase(found);
        }
    }
    task();
    return true;
}

bool RunLoop::runPostedTasks() {
    std::vector<Task> ready;
    {
        const std::lock_guard lock(mutex_);
        if (tasks_.empty()) {
            return false;
        }
        // The batch is taken whole and run unlocked. A task posted by one of these tasks waits for
        // the next call, so tasks that repost themselves cannot keep this one from returning.
        ready.swap(tasks_);
    }
    for (Task& task : ready) {
        task();
    }
    ready.clear();
    // The emptied queue takes the next posts, so a turn allocates no queue of its own.
    const std::lock_guard lock(mutex_);
    if (tasks_.empty()) {
        tasks_.swap(ready);
    }
    return true;
}

std::optional<TimePoint> RunLoop::nextDue() const {
    const std::lock_guard lock(mutex_);
    if (schedule_.empty()) {
        return std::nullopt;
    }
    return schedule_.begin()->first.first;
}

bool RunLoop::pollSources(std::optional<RealTime> wakeAt) {
    if (pollScratch_.size() == pollDepth_) {
        pollScratch_.push_back(std::make_unique<PollScratch>());
    }
    PollScratch& scratch = *pollScratch_[pollDepth_];
    ++pollDepth_;
    const struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{pollDepth_};
    std::vector<pollfd>& descriptors = scratch.descriptors;
    std::vector<std::size_t>& ends = scratch.ends;
    std::vector<RunLoopSource*>& sources = scratch.sources;  // a dispatch may add or remove sources
    descriptors.clear();
    ends.clear();
    sources.assign(sources_.begin(), sources_.end());
    for (const RunLoopSource* source : sources) {
        source->addDescriptors(descriptors);
        // Ends 2, 2, 5 mean that the first source owns descriptors 0 and 1, the second none and
        // the third 2 to 4.
        ends.push_back(descriptors.size());
        if (const auto deadline = source->deadline(); wakeAt && deadline) {
            wakeAt = std::min(*wakeAt, *deadline);
        }
    }
    if (wakeAt) {
        descriptors.push_back(pollfd{wakeDescriptor_, POLLIN, 0});
    }
    // Without descriptors there is nothing to look at, but a source's deadline may have passed all the same.
    const timespec timeout = wakeAt ? timeUntil(*wakeAt) : timespec{0, 0};
    if (!descriptors.empty() && ppoll(descriptors.data(), descriptors.size(), &timeout, nullptr) < 0) {
        VORN_ASSERT(errno == EINTR, "the run loop cannot wait on its descriptors");
        return false;
    }
    if (wakeAt && descriptors.back().revents != 0) {
        std::uint64_t wakeUps = 0;
        [[maybe_unused]] const auto read = ::read(wakeDescriptor_, &wakeUps, sizeof wakeUps);
    }
    bool acted = false;
    std::size_t begin = 0;
    for (std::size_t index = 0; index < sources.size(); ++index) {
        // An earlier dispatch in this round may have removed the source, and its pointer need not
        // be valid after that.
        if (std::find(sources_.begin(), sources_.end(), sources[index]) != sources_.end()) {
            acted =
                sources[index]->dispatch(std::span(descriptors).subspan(begin, ends[index] - begin)) || acted;
        }
        begin = ends[index];
    }
    return acted;
}

bool RunLoop::runOnce() {
    VORN_ASSERT(isLoopThread(), "RunLoop::runOnce runs on the loop's thread only");
    bool ran = runPostedTasks();
    ran = pollSources(std::nullopt) || ran;
    // Timers due now, including delay-0 performs made by the callbacks that run here; a repeating
    // timer is rescheduled past `now`, so this ends.
    const TimePoint now = clock_->now();
    while (fireNextTimerDueBy(now)) {
        ran = true;
        ran = runPostedTasks() || ran;
    }
    return ran;
}

// The manual clock's advance handler. Tasks posted before the advance run first, and those a timer
// posts run before the next timer. Sources are not polled.
void RunLoop::fireTimersUntil(TimePoint target) {
    runPostedTasks();
    while (fireNextTimerDueBy(target)) {
        runPostedTasks();
    }
}

bool RunLoop::runUntil(const std::function<bool()>& predicate, Duration timeout) {
    VORN_ASSERT(isLoopThread(), "RunLoop::runUntil runs on the loop's thread only");
    const auto deadline = std::chrono::steady_clock::now() + toTicks(timeout);
    while (true) {
        if (predicate()) {
            return true;
        }
        // The time limit holds on a busy loop too: work that keeps coming (a chat flood taken a few
        // messages at a turn) never holds a wait past it.
        const bool ran = runOnce();
        const auto realNow = std::chrono::steady_clock::now();
        if (realNow >= deadline) {
            return predicate();
        }
        if (ran) {
            continue;
        }
        auto wakeAt = deadline;
        if (manualClock_ == nullptr) {
            if (const auto due = nextDue()) {
                // Due times belong to the loop's clock and the wait to the steady clock, so only
                // the remaining span is carried over: a timer due in 3 s sets the wake-up to
                // realNow + 3 s, an overdue one to realNow.
                const Ticks untilDue = *due - clock_->now();
                wakeAt = std::min(wakeAt, realNow + std::max(untilDue, Ticks(0)));
            }
        }
        {
            // The check and the flag share one lock. A post before it is seen here and one after
            // it writes the wake-up, so none is slept through.
            const std::lock_guard lock(mutex_);
            if (!tasks_.empty()) {
                continue;
            }
            waiting_ = true;  // from here on a post wakes the wait below
        }
        pollSources(wakeAt);
        const std::lock_guard lock(mutex_);
        waiting_ = false;
    }
}

void RunLoop::run() {
    VORN_ASSERT(isLoopThread(), "RunLoop::run runs on the loop's thread only");
    {
        const std::lock_guard lock(mutex_);
        // Clears the request that ended an earlier run, or this one would return before its first
        // turn.
        stopped_ = false;
    }
    runUntil(
        [this] {
            const std::lock_guard lock(mutex_);
            return stopped_;
        },
        Duration(3.0e8));  // about ten years: until stopped
}

void RunLoop::stop() {
    {
        const std::lock_guard lock(mutex_);
        // Only run reads this flag. A runUntil with a predicate of its own is woken too, but goes
        // on waiting.
        stopped_ = true;
    }
    // Always: the descriptor keeps the wake-up for a wait that has not started yet.
    wakeUp();
}

}  // namespace vorn::platform
