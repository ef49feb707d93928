// The animations running on one view. A view's model values change at once, as on the platform; while
// an animation runs, the view also answers the value a person sees at the clock's current time (its
// presentation), blended linearly from the old value to the new one.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "Platform/Foundation/Clock.h"
#include "Platform/UI/Color.h"
#include "Platform/UI/Geometry.h"

namespace vorn::platform {

// ContentInset belongs to scroll views only.
enum class AnimatedProperty { Alpha, Center, Bounds, Transform, BackgroundColor, ContentInset };
using AnimatedValue = std::variant<double, Point, Rect, Transform, Color, EdgeInsets>;

class AnimationRecord;

class AnimationTracks {
  public:
    AnimationTracks() = default;
    AnimationTracks(const AnimationTracks&) = delete;
    AnimationTracks& operator=(const AnimationTracks&) = delete;
    ~AnimationTracks();

    // Called by a view's setter before it stores `next`: inside an animation block it starts a track
    // from what is presented now; outside one it ends any running track of that property at once.
    void willChange(AnimatedProperty property, const AnimatedValue& current, const AnimatedValue& next);
    // The value presented now, or none when that property is not animating.
    std::optional<AnimatedValue> presented(AnimatedProperty property) const;
    bool isAnimating() const;
    // Ends every running track at once (their animations complete unfinished).
    void removeAll();

  private:
    struct Track {
        AnimatedValue from;
        AnimatedValue to;
        TimePoint start;
        Ticks duration;
        std::weak_ptr<AnimationRecord> animation;
    };

    bool hasEnded(const Track& track) const;

    std::map<AnimatedProperty, Track> tracks_;
};

}  // namespace vorn::platform
