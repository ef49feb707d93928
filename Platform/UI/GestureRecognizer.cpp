/*
 * Stores each new state and location before calling the action, which can read them back; a
 * disabled recogniser still stores them.
 */
#include "Platform/UI/GestureRecognizer.h"

#include "Platform/UI/View.h"

namespace vorn::platform {

Point GestureRecognizer::locationIn(const View* view) const {
    return view_ == nullptr ? location_ : view_->convertPoint(location_, view);
}

void GestureRecognizer::fire(GestureState state, Point location) {
    state_ = state;
    location_ = location;
    if (enabled_ && action_) {
        action_(*this);
    }
}

}  // namespace vorn::platform
