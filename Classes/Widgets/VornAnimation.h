// Ready-made animations: bouncing a view in or out by scaling, and zooming a view away while it
// fades (the view stays in its superview; its owner removes it).
#pragma once

#include <memory>

#include "Platform/UI/View.h"

namespace vorn {

class VornAnimation {
  public:
    static constexpr double kBounceStepSeconds = 0.15;
    static constexpr double kFadeOutSeconds = 0.5;
    static constexpr double kFadeOutScale = 20;

    // From nearly nothing to 1.1, 0.8 and back to its size, in three steps.
    static void scaleBounceAnimationIn(const std::shared_ptr<platform::View>& view);
    // Shrinks to nearly nothing, then leaves its superview.
    static void scaleBounceAnimationOut(const std::shared_ptr<platform::View>& view);
    // Grows twenty times while going transparent.
    static void fadeOut(const std::shared_ptr<platform::View>& view);
};

}  // namespace vorn
