// Ready-made animations: bouncing a view in or out by scaling, and zooming a view away while it
// fades (the view stays in its superview; its owner removes it).
#pragma once

#include <memory>
#include <span>

#include "Platform/UI/View.h"

namespace vorn {

class VornAnimation {
  public:
    static constexpr double kBounceStepSeconds = 0.15;
    static constexpr double kFadeOutSeconds = 0.5;
    static constexpr double kFadeOutScale = 20;

    // One key of a key-frame scaling: the scale reached at `keyTime`, a share (0 to 1) of the whole time.
    struct ScaleKey {
        double scale;
        double keyTime;
    };

    // From nearly nothing to 1.1, 0.8 and back to its size, in three steps.
    static void scaleBounceAnimationIn(const std::shared_ptr<platform::View>& view);
    // Shrinks to nearly nothing, then leaves its superview.
    static void scaleBounceAnimationOut(const std::shared_ptr<platform::View>& view);
    // Scales the view through the keys over `seconds`, easing between them: the first key's scale holds
    // until its time, and the view ends at the last key's scale (1 ends untransformed).
    static void scaleThroughKeys(const std::shared_ptr<platform::View>& view, double seconds,
                                 std::span<const ScaleKey> keys);
    // Grows twenty times while going transparent.
    static void fadeOut(const std::shared_ptr<platform::View>& view);
};

}  // namespace vorn
