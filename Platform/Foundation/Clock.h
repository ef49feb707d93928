// Where time comes from: the real clock in the program, a manual clock in tests.
#pragma once

#include <chrono>
#include <functional>

namespace vorn::platform {

// Delays and durations are given in seconds; moments are kept in whole ticks (nanoseconds), so adding
// delays up never drifts: two steps of 0.1 seconds end exactly where one step of 0.2 does, however far
// the clock has run.
using Duration = std::chrono::duration<double>;
using Ticks = std::chrono::nanoseconds;
using TimePoint = std::chrono::time_point<std::chrono::steady_clock, Ticks>;

// The longest delay a clock counts: beyond it (a server's 1e10 seconds) the ticks would overflow.
inline constexpr Duration kLongestDelay{100.0 * 365 * 24 * 3600};

// The whole number of ticks nearest to `duration`; a negative or NaN duration is none, and one longer
// than the longest delay counts as that.
constexpr Ticks toTicks(Duration duration) {
    if (!(duration.count() > 0)) {
        return Ticks::zero();
    }
    return std::chrono::round<Ticks>(duration < kLongestDelay ? duration : kLongestDelay);
}

class Clock {
  public:
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    // Wall-clock time for dates shown to people and stored in tables.
    virtual std::chrono::system_clock::time_point wallNow() const = 0;
};

class SystemClock final : public Clock {
  public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    std::chrono::system_clock::time_point wallNow() const override {
        return std::chrono::system_clock::now();
    }
};

// Time stands still until a test advances it. `advance` lets the run loop fire every timer that falls
// due on the way, in time order, each at its own due time.
class ManualClock final : public Clock {
  public:
    // Where a manual clock starts unless told otherwise: a fixed moment, never the machine's uptime.
    static constexpr TimePoint kDefaultOrigin{std::chrono::hours(1)};

    explicit ManualClock(TimePoint origin = kDefaultOrigin,
                         std::chrono::system_clock::time_point wallStart = std::chrono::system_clock::now());

    TimePoint now() const override { return now_; }
    std::chrono::system_clock::time_point wallNow() const override;

    void advance(Duration delta);
    // Used by the run loop while it fires timers during `advance`.
    void setNow(TimePoint moment) { now_ = moment; }
    void setAdvanceHandler(std::function<void(TimePoint target)> handler) {
        advanceHandler_ = std::move(handler);
    }

  private:
    TimePoint start_;
    TimePoint now_;
    std::chrono::system_clock::time_point wallStart_;
    std::function<void(TimePoint)> advanceHandler_;
};

}  // namespace vorn::platform
