// View animations. Inside the `changes` of Animation::animate, setting an animatable property of a
// view (alpha, centre, bounds, frame, transform, background colour) stores the new value at once and
// records a track from the value shown so far; the view presents the blend until the duration has
// passed on the main run loop's clock, and the completion runs when the clock reaches the end.
//
// The completion is told whether the animation finished: a later change of the same property (animated
// or not) takes the property over, and an animation whose properties were all taken over completes
// at once, unfinished. An animation that changed nothing completes on the next turn of the run loop.
#pragma once

#include <functional>

#include "Platform/Foundation/Clock.h"

namespace vorn::platform {

class Animation {
  public:
    using Changes = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    static void animate(Duration duration, const Changes& changes, Completion completion = {});
    static void animate(Duration duration, Duration delay, const Changes& changes,
                        Completion completion = {});
    // Runs the changes with no animation, even inside an animation block.
    static void performWithoutAnimation(const Changes& changes);
    // Whether changes made now are animated (an animation block is open).
    static bool isAnimating();
};

}  // namespace vorn::platform
