#include "Classes/Widgets/AnimationUtility.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Animation.h"

namespace vorn {

using platform::Animation;
using platform::Duration;
using platform::Transform;

namespace {

constexpr Duration kWaitStep{0.01};

// Turns the main run loop for one step of its clock: on a manual clock (tests) the step advances
// it, on the system clock the loop waits that long for work.
void runLoopStep() {
    platform::RunLoop& loop = platform::RunLoop::main();
    if (const auto* manual = dynamic_cast<const platform::ManualClock*>(&loop.clock())) {
        // The loop owns the clock as a mutable object; it hands it out read-only.
        const_cast<platform::ManualClock*>(manual)->advance(kWaitStep);
    } else {
        loop.runUntil([] { return false; }, kWaitStep);
    }
}

}  // namespace

void AnimationUtility::bubbleAnimation(const std::shared_ptr<platform::View>& view, bool show) {
    const Duration grow{static_cast<double>(kBubbleGrowSeconds)};
    if (!show) {
        Animation::animate(grow, [view] { view->setHidden(true); });
        return;
    }
    view->setTransform(Transform::scale(0.001));
    Animation::animate(
        grow,
        [view] {
            view->setTransform(Transform::scale(1.1));
            view->setHidden(false);
        },
        [view, grow](bool) {
            Animation::animate(grow / 2, [view] { view->setTransform(Transform::scale(1.0)); });
        });
}

void AnimationUtility::moveUp(const std::shared_ptr<platform::View>& view, float duration, bool wait,
                              float length) {
    // Each call waits on its own flag: a move started while another waits must not end that wait.
    const auto running = std::make_shared<bool>(true);
    Animation::animate(
        Duration(static_cast<double>(duration)),
        [view, length] {
            const platform::Point center = view->center();
            view->setCenter({center.x, center.y - static_cast<double>(length)});
        },
        [running](bool) { *running = false; });
    while (wait && *running) {
        runLoopStep();
    }
}

}  // namespace vorn
