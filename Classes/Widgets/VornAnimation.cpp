#include "Classes/Widgets/VornAnimation.h"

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
