/*
 * Passes touch events on to the touch delegate with this view as sender, and drops them when none
 * is set; telling a tap from a drag is left to the delegate.
 */
#include "Classes/Widgets/VornScrollView.h"

namespace vorn {

void VornScrollView::touchesBegan() {
    if (touchDelegate_ != nullptr) {
        touchDelegate_->vornScrollViewDidTouchBegin(*this);
    }
}

void VornScrollView::touchesMoved() {
    if (touchDelegate_ != nullptr) {
        touchDelegate_->vornScrollViewDidTouchMove(*this);
    }
}

void VornScrollView::touchesEnded() {
    if (touchDelegate_ != nullptr) {
        touchDelegate_->vornScrollViewDidTouchEnd(*this);
    }
}

void VornScrollView::touchesCancelled() {
    if (touchDelegate_ != nullptr) {
        touchDelegate_->vornScrollViewDidTouchCancel(*this);
    }
}

}  // namespace vorn
