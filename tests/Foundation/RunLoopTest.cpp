/*
 * Exercises the run loop that timers, delayed performs, posted tasks and descriptor sources share.
 * Most tests run on the main loop under a manual clock, where timers fire only as advance() moves
 * time, while runUntil's timeouts and source deadlines pass in real time. The pipe source shows
 * the round a source goes through: it offers descriptors and a deadline, the loop waits, then
 * dispatch gets the results. The death tests check that loop operations called from another thread
 * stop the program.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <limits>
#include <thread>

#include "Platform/Foundation/Assert.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/Support/TempFolder.h"

namespace vorn::platform {
namespace {

using namespace std::chrono_literals;
using RunLoopTest = vorn::testing::EnvironmentTest;

TEST_F(RunLoopTest, ManualClockFiresDueTimersInTimeOrder) {
    RunLoop& loop = RunLoop::main();
    std::vector<std::string> order;
    // Only the address matters: together with the name it identifies a perform.
    const int target = 0;
    loop.performAfter(&target, "late", Duration(3), [&] { order.push_back("late@3"); });
    loop.schedule(Duration(1), [&] {
        order.push_back("timer@1");
        // Made while time advances: due at 1.5, before the perform at 3.
        loop.performAfter(&target, "inner", Duration(0.5), [&] { order.push_back("inner@1.5"); });
    });
    // Due at 1 second like the timer above but made after it, so equal moments must run in the
    // order they were made.
    loop.performAfter(&target, "same", Duration(1), [&] { order.push_back("same@1"); });

    // Ends at 2 seconds, so the perform due at 3 stays pending until the next advance.
    clock().advance(Duration(2));
    EXPECT_EQ(order, (std::vector<std::string>{"timer@1", "same@1", "inner@1.5"}));
    clock().advance(Duration(1));
    EXPECT_EQ(order.back(), "late@3");
}

TEST_F(RunLoopTest, DelaysAddUpExactlyWhereverTheClockStarts) {
    constexpr auto kYear = std::chrono::hours(24 * 365);
    // Far origins expose rounding: 100 years is about 3.2e9 seconds, where neighbouring doubles
    // lie about half a microsecond apart, so moments kept as floating-point seconds would lose the
    // 7 ns.
    for (const TimePoint origin : {TimePoint{}, TimePoint{kYear}, TimePoint{100 * kYear + 7ns}}) {
        ManualClock& manual = RunLoop::main().useManualClock(origin);
        bool fired = false;
        RunLoop::main().schedule(Duration(0.3), [&] { fired = true; });
        // A frame is no whole number of ticks: its 18th firing still falls on 0.3 seconds, not past it.
        int frames = 0;
        // A period rounded up to 16,666,667 ns and added 18 times would give 300,000,006 ns, just
        // past the 300 ms reached below, and frames would stop at 17.
        RunLoop::main().schedule(
            Duration(1.0 / 60), [&] { ++frames; }, true);
        for (int step = 0; step < 3; ++step) {
            manual.advance(Duration(0.1));
        }
        EXPECT_TRUE(fired);
        EXPECT_EQ(frames, 18);
        EXPECT_EQ(manual.now(), origin + 300ms);
    }
}

TEST_F(RunLoopTest, DelaysBeyondTheClocksReachWaitTheLongestDelayAndNonsenseIsNone) {
    // 1e10 seconds is 1e19 nanoseconds, more than a signed 64-bit count can hold (about 9.2e18),
    // so the delay has to be limited before it is converted.
    EXPECT_EQ(toTicks(Duration(1e10)), toTicks(kLongestDelay));
    EXPECT_EQ(toTicks(Duration(1e300)), toTicks(kLongestDelay));
    EXPECT_EQ(toTicks(Duration(std::numeric_limits<double>::infinity())), toTicks(kLongestDelay));
    // NaN compares false with every bound, so limiting by comparison alone would let it through to
    // the integer conversion.
    EXPECT_EQ(toTicks(Duration(std::numeric_limits<double>::quiet_NaN())), Ticks::zero());
    EXPECT_EQ(toTicks(Duration(-3)), Ticks::zero());
    ManualClock& manual = RunLoop::main().useManualClock();
    bool fired = false;
    RunLoop::main().schedule(Duration(1e10), [&] { fired = true; });
    manual.advance(Duration(3600));
    EXPECT_FALSE(fired);  // not due at once, as an overflowed moment would be
}

TEST_F(RunLoopTest, DelayZeroPerformRunsAfterTheCurrentCallback) {
    RunLoop& loop = RunLoop::main();
    std::vector<std::string> order;
    const int target = 0;
    loop.post([&] {
        loop.performAfter(&target, "later", Duration(0), [&] { order.push_back("perform"); });
        order.push_back("callback end");
    });
    // One turn runs both the posted task and the zero-delay perform it made; the perform waits for
    // the callback to return instead of running inside performAfter.
    loop.runOnce();
    EXPECT_EQ(order, (std::vector<std::string>{"callback end", "perform"}));
}

TEST_F(RunLoopTest, CancelledPerformsAndInvalidatedRepeatingTimersStop) {
    RunLoop& loop = RunLoop::main();
    const int target = 0;
    const int other = 0;
    int performs = 0;
    int ticks = 0;
    loop.performAfter(&target, "startChat", Duration(2), [&] { ++performs; });
    // Same name, different target: cancelling must match both, so this one survives.
    loop.performAfter(&other, "startChat", Duration(2), [&] { ++performs; });
    loop.cancelPerforms(&target, "startChat");
    EXPECT_FALSE(loop.hasPendingPerform(&target, "startChat"));

    const auto timer = loop.schedule(
        Duration(60), [&] { ++ticks; }, /*repeats=*/true);
    // Firings fall at 60 and 120 seconds; the third would be due at 180.
    clock().advance(Duration(125));
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(performs, 1);  // only the other target's perform
    timer->invalidate();
    EXPECT_FALSE(timer->isValid());
    clock().advance(Duration(600));
    EXPECT_EQ(ticks, 2);
}

TEST_F(RunLoopTest, RepeatingTimerCanInvalidateItselfWhileFiring) {
    RunLoop& loop = RunLoop::main();
    int ticks = 0;
    // Declared before the handler that captures it by reference, and assigned before the clock
    // moves, so the handler finds the timer set.
    std::shared_ptr<Timer> timer;
    timer = loop.schedule(
        Duration(1),
        [&] {
            if (++ticks == 3) {
                timer->invalidate();
            }
        },
        true);
    // One advance spans ten periods; invalidating at the third firing must drop the seven that
    // remain within the same call.
    clock().advance(Duration(10));
    EXPECT_EQ(ticks, 3);
}

TEST_F(RunLoopTest, TasksPostedFromAnotherThreadRunOnTheLoopThread) {
    RunLoop& loop = RunLoop::main();
    const auto loopThread = std::this_thread::get_id();
    std::thread::id ranOn;
    bool done = false;
    std::thread worker([&] {
        loop.post([&] {
            ranOn = std::this_thread::get_id();
            done = true;
        });
    });
    // The posted task runs inside this call on the loop's thread, so done is written and read by
    // one thread and needs no lock.
    EXPECT_TRUE(loop.runUntil([&] { return done; }, Duration(5)));
    worker.join();
    EXPECT_EQ(ranOn, loopThread);
}

// A pipe and a real-time deadline as a source: what the loop hands back is kept for the test to look at.
class PipeSource final : public RunLoopSource {
  public:
    PipeSource() { EXPECT_EQ(pipe(ends_.data()), 0); }
    ~PipeSource() override {
        close(ends_[0]);
        close(ends_[1]);
    }
    PipeSource(const PipeSource&) = delete;
    PipeSource& operator=(const PipeSource&) = delete;

    void write(char byte) const { EXPECT_EQ(::write(ends_[1], &byte, 1), 1); }
    void setDeadline(std::optional<RealTime> deadline) { deadline_ = deadline; }

    void addDescriptors(std::vector<pollfd>& descriptors) const override {
        // dispatch expects exactly what was offered here: one descriptor, or none when the pipe is
        // not watched.
        if (watchesPipe) {
            descriptors.push_back(pollfd{ends_[0], POLLIN, 0});
        }
    }
    std::optional<RealTime> deadline() const override { return deadline_; }
    bool dispatch(std::span<const pollfd> descriptors) override {
        EXPECT_EQ(descriptors.size(), watchesPipe ? 1U : 0U);
        if (!descriptors.empty() && (descriptors.front().revents & POLLIN) != 0) {
            char byte = 0;
            EXPECT_EQ(read(ends_[0], &byte, 1), 1);
            received += byte;
        }
        if (deadline_ && std::chrono::steady_clock::now() >= *deadline_) {
            // Cleared before the next turn, so one deadline is counted once and does not keep
            // waking the loop.
            deadline_.reset();
            ++deadlinesPassed;
        }
        return true;
    }

    bool watchesPipe = true;
    std::string received;
    int deadlinesPassed = 0;

  private:
    std::array<int, 2> ends_{};
    std::optional<RealTime> deadline_;
};

TEST_F(RunLoopTest, AWaitEndsWhenASourcesDescriptorIsReadyOrItsRealTimeDeadlinePasses) {
    RunLoop& loop = RunLoop::main();
    PipeSource source;
    loop.addSource(source);

    std::thread writer([&] { source.write('a'); });
    EXPECT_TRUE(loop.runUntil([&] { return source.received == "a"; }, Duration(5)));
    writer.join();

    // The test's manual clock stands still: the deadline is one of real time all the same.
    source.setDeadline(std::chrono::steady_clock::now() + 20ms);
    EXPECT_TRUE(loop.runUntil([&] { return source.deadlinesPassed == 1; }, Duration(5)));

    // The loop was given a reference to a local source, so it must be removed before the test
    // ends.
    loop.removeSource(source);
    source.write('b');
    // Gives a wrongly kept source 20 ms to pick up the 'b' written after removal; the byte should
    // stay in the pipe.
    loop.runUntil([] { return false; }, Duration(0.02));
    EXPECT_EQ(source.received, "a");

    // With nothing to watch, a deadline that has passed is still handed over, by a single turn.
    source.watchesPipe = false;
    loop.addSource(source);
    source.setDeadline(std::chrono::steady_clock::now());
    // The deadline is already past, so this turn needs no wait; it is the second one counted,
    // after the 20 ms one above.
    EXPECT_TRUE(loop.runOnce());
    EXPECT_EQ(source.deadlinesPassed, 2);
    loop.removeSource(source);
}

TEST_F(RunLoopTest, RunUntilGivesUpAfterItsTimeout) {
    EXPECT_FALSE(RunLoop::main().runUntil([] { return false; }, Duration(0.05)));
}

TEST_F(RunLoopTest, RunUntilGivesUpAfterItsTimeoutWhileWorkKeepsComing) {
    RunLoop& loop = RunLoop::main();
    int turns = 0;
    std::function<void()> again = [&] {
        ++turns;
        loop.post(again);  // a task that is never done: the loop is never idle
    };
    loop.post(again);
    EXPECT_FALSE(loop.runUntil([] { return false; }, Duration(0.05)));
    EXPECT_GT(turns, 0);
    // Each run posts the next, so one task is still queued here; it refers to locals of this test
    // and must not outlive them on the shared main loop.
    loop.reset();
}

// Runs `operation` on the main loop from a thread of its own.
void fromAnotherThread(const std::function<void(RunLoop&)>& operation) {
    // Joining at once keeps the referenced operation alive for as long as the thread uses it.
    std::thread([&] { operation(RunLoop::main()); }).join();
}

// What a failed loop-thread check of `operation` prints: the file, the line and the operation.
std::string loopThreadFailure(const std::string& operation) {
    // The text is a regular expression: dots and parentheses are escaped, and any line number
    // matches.
    return "RunLoop\\.cpp:[0-9]+: check failed: isLoopThread\\(\\): RunLoop::" + operation + " runs on";
}

TEST(RunLoopDeathTest, LoopThreadOperationsFromAnotherThreadStopTheProgramNamingTheLine) {
    if (!checksStopTheProgram()) {
        GTEST_SKIP() << "built without VORN_CHECKS";
    }
    // The statements start threads, so the child process runs the test binary afresh instead of
    // continuing from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int target = 0;
    EXPECT_DEATH(fromAnotherThread([](RunLoop& loop) { loop.schedule(Duration(1), [] {}); }),
                 loopThreadFailure("schedule"));
    EXPECT_DEATH(
        fromAnotherThread([&](RunLoop& loop) { loop.performAfter(&target, "later", Duration(0), [] {}); }),
        loopThreadFailure("performAfter"));
    EXPECT_DEATH(fromAnotherThread([&](RunLoop& loop) { loop.cancelPerforms(&target); }),
                 loopThreadFailure("cancelPerforms"));
    EXPECT_DEATH(fromAnotherThread([&](RunLoop& loop) { loop.hasPendingPerform(&target, "later"); }),
                 loopThreadFailure("hasPendingPerform"));
    EXPECT_DEATH(fromAnotherThread([](RunLoop& loop) { loop.runOnce(); }), loopThreadFailure("runOnce"));
    // The condition is true from the start, so the thread check has to come before the condition
    // can end the call.
    EXPECT_DEATH(fromAnotherThread([](RunLoop& loop) { loop.runUntil([] { return true; }); }),
                 loopThreadFailure("runUntil"));
}

TEST(RunLoopSystemClock, TimersFireInRealTime) {
    // A loop of its own, given no manual clock: real time alone makes the timer due, and the 5
    // seconds below are only an upper bound.
    RunLoop loop;
    bool fired = false;
    loop.schedule(Duration(0.01), [&] { fired = true; });
    EXPECT_TRUE(loop.runUntil([&] { return fired; }, Duration(5)));
}

}  // namespace
}  // namespace vorn::platform
