/*
 * Holds one track per animated property of a view and works out the value shown at the main loop's
 * current time. A setter calls willChange before storing its value; this retires the old track
 * and, inside an animating block, starts another. Tracks refer weakly to their animation's record,
 * whose count of running tracks is kept right by addTrack and trackTakenOver.
 */
#include "Platform/UI/AnimationTracks.h"

#include <algorithm>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/AnimationRecord.h"

namespace vorn::platform {
namespace {

AnimatedValue blend(const AnimatedValue& from, const AnimatedValue& to, double t) {
    return std::visit(
        [&](const auto& start) -> AnimatedValue {
            using T = std::decay_t<decltype(start)>;
            // Both ends must hold the same alternative, or std::get throws.
            return interpolate(start, std::get<T>(to), t);
        },
        from);
}

TimePoint now() {
    return RunLoop::main().clock().now();
}

}  // namespace

AnimationTracks::~AnimationTracks() {
    removeAll();
}

bool AnimationTracks::hasEnded(const Track& track) const {
    const auto animation = track.animation.lock();
    return !animation || animation->isDone() || now() >= track.start + track.duration;
}

void AnimationTracks::willChange(AnimatedProperty property, const AnimatedValue& current,
                                 const AnimatedValue& next) {
    // Read before the old track is erased, so a new one starts without a jump: alpha halfway from
    // 0 to 1, now sent back to 0, runs from 0.5 to 0.
    const AnimatedValue shown = presented(property).value_or(current);
    if (const auto found = tracks_.find(property); found != tracks_.end()) {
        // The locked pointer keeps the record alive while trackTakenOver invalidates the timer
        // that also holds it.
        if (const auto animation = found->second.animation.lock(); animation && !hasEnded(found->second)) {
            animation->trackTakenOver();
        }
        tracks_.erase(found);
    }
    const AnimationBlock* block = currentAnimationBlock();
    if (block == nullptr || !block->record) {
        return;
    }
    const auto& record = block->record;
    record->addTrack();
    tracks_.insert_or_assign(property, Track{shown, next, record->start(), record->duration(), record});
}

std::optional<AnimatedValue> AnimationTracks::presented(AnimatedProperty property) const {
    const auto found = tracks_.find(property);
    if (found == tracks_.end() || hasEnded(found->second)) {
        return std::nullopt;
    }
    const Track& track = found->second;
    // Not ended: once past its start, the track has a length and now() lies before its end.
    const Ticks elapsed = now() - track.start;
    // During a delay the elapsed time is negative and the old value shows. With a 1 s delay and a
    // 2 s duration, t is 0 at 0.5 s and 0.5 at 2 s.
    const double t = elapsed <= Ticks(0)
                         ? 0.0
                         : static_cast<double>(elapsed.count()) / static_cast<double>(track.duration.count());
    return blend(track.from, track.to, t);
}

bool AnimationTracks::isAnimating() const {
    return std::any_of(tracks_.begin(), tracks_.end(),
                       [this](const auto& item) { return !hasEnded(item.second); });
}

void AnimationTracks::removeAll() {
    // The map is emptied before any record is told, so the view already counts as not animating by
    // then.
    auto tracks = std::move(tracks_);
    tracks_.clear();
    for (const auto& [property, track] : tracks) {
        if (const auto animation = track.animation.lock(); animation && !hasEnded(track)) {
            animation->trackTakenOver();
        }
    }
}

}  // namespace vorn::platform
