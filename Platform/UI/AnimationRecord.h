// One running animation: its timing, the number of its tracks still running and its completion.
// Only Animation.cpp and AnimationTracks.cpp use it.
#pragma once

#include <memory>

#include "Platform/Foundation/Clock.h"
#include "Platform/UI/Animation.h"

namespace vorn::platform {

class Timer;

class AnimationRecord {
  public:
    AnimationRecord(TimePoint start, Ticks duration, Animation::Completion completion)
        : start_(start), duration_(duration), completion_(std::move(completion)) {}

    TimePoint start() const { return start_; }
    Ticks duration() const { return duration_; }
    TimePoint end() const { return start_ + duration_; }
    bool isDone() const { return done_; }
    bool hasTracks() const { return runningTracks_ > 0; }

    void addTrack() { ++runningTracks_; }
    // A track of this animation was taken over by a later change.
    void trackTakenOver();
    void setTimer(std::shared_ptr<Timer> timer) { timer_ = std::move(timer); }
    // The clock reached the end.
    void finish();

  private:
    void complete(bool finished);

    TimePoint start_;
    Ticks duration_;
    Animation::Completion completion_;
    std::shared_ptr<Timer> timer_;
    int runningTracks_ = 0;
    bool takenOver_ = false;
    bool done_ = false;
};

// The innermost open animation block, or none.
struct AnimationBlock {
    std::shared_ptr<AnimationRecord> record;  // none: changes are not animated
};
const AnimationBlock* currentAnimationBlock();

}  // namespace vorn::platform
