/*
 * Keeps the spinner's visibility in step with whether it animates; the style decides the frame at
 * construction, 37 points square for the large one and 20 otherwise.
 */
#include "Platform/UI/ActivityIndicatorView.h"

namespace vorn::platform {

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style)
    : View(style == ActivityIndicatorStyle::WhiteLarge ? Rect(0, 0, 37, 37) : Rect(0, 0, 20, 20)),
      style_(style) {
    setUserInteractionEnabled(false);
    setHidden(true);
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) {
        setHidden(true);
    }
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // A running spinner stays visible whichever value comes in.
    setHidden(hides && !animating_);
}

}  // namespace vorn::platform
