#include "Classes/Widgets/VornAnimation.h"

#include <vector>

#include "Platform/UI/Animation.h"

namespace vorn {

using platform::Animation;
using platform::Duration;
using platform::Transform;

namespace {

const Duration kBounceStep{VornAnimation::kBounceStepSeconds};

void scaleTo(const std::shared_ptr<platform::View>& view, const Transform& transform,
             Animation::Completion completion = {}) {
    Animation::animate(
        kBounceStep, [view, transform] { view->setTransform(transform); }, std::move(completion));
}

}  // namespace

void VornAnimation::scaleBounceAnimationIn(const std::shared_ptr<platform::View>& view) {
    view->setTransform(Transform::scale(0.000001));
    scaleTo(view, Transform::scale(1.1), [view](bool) {
        scaleTo(view, Transform::scale(0.8), [view](bool) { scaleTo(view, Transform::identity()); });
    });
}

namespace {

// Runs the step from key `index - 1` to key `index` after `delay`, then the next one; a step taken over
// by another change of the transform ends the chain.
void scaleStep(const std::shared_ptr<platform::View>& view, double seconds,
               std::vector<VornAnimation::ScaleKey> keys, std::size_t index, double delay) {
    if (index >= keys.size()) {
        return;
    }
    const double span = (keys[index].keyTime - keys[index - 1].keyTime) * seconds;
    const double scale = keys[index].scale;
    const Transform target = scale == 1 ? Transform::identity() : Transform::scale(scale);
    Animation::animate(
        Duration(span), Duration(delay), [view, target] { view->setTransform(target); },
        [view, seconds, keys = std::move(keys), index](bool finished) mutable {
            if (finished) {
                scaleStep(view, seconds, std::move(keys), index + 1, 0);
            }
        });
}

}  // namespace

void VornAnimation::scaleThroughKeys(const std::shared_ptr<platform::View>& view, double seconds,
                                     std::span<const ScaleKey> keys) {
    if (keys.empty()) {
        return;
    }
    view->setTransform(Transform::scale(keys.front().scale));
    scaleStep(view, seconds, std::vector<ScaleKey>(keys.begin(), keys.end()), 1,
              keys.front().keyTime * seconds);
}

void VornAnimation::scaleBounceAnimationOut(const std::shared_ptr<platform::View>& view) {
    view->setTransform(Transform::identity());
    scaleTo(view, Transform::scale(0.00001), [view](bool) { view->removeFromSuperview(); });
}

void VornAnimation::fadeOut(const std::shared_ptr<platform::View>& view) {
    Animation::animate(Duration(kFadeOutSeconds), [view] {
        view->setTransform(Transform::scale(kFadeOutScale));
        view->setAlpha(0);
    });
}

}  // namespace vorn
