// Ready-made animations: popping a callout bubble in and out, and moving a view up, optionally
// waiting (with the main run loop turning) until the move has ended.
#pragma once

#include <memory>

#include "Platform/UI/View.h"

namespace vorn {

class AnimationUtility {
  public:
    // Seconds of the bubble's growth; its settling takes half of it.
    static constexpr float kBubbleGrowSeconds = 7.0f / 60.0f;

    // true pops the bubble in (from nearly nothing past its size and back); false hides it at once.
    static void bubbleAnimation(const std::shared_ptr<platform::View>& view, bool show);
    // Moves the view's centre up by `length` over `duration`. With `wait`, returns only once that
    // move has ended; timers and touches are handled meanwhile and may start other waits.
    static void moveUp(const std::shared_ptr<platform::View>& view, float duration, bool wait, float length);
};

}  // namespace vorn
