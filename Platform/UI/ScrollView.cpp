#include "Platform/UI/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/RunLoop.h"

namespace vorn::platform {

ScrollView::ScrollView(const Rect& frame) : View(frame) {
    setClipsToBounds(true);
}

ScrollView::~ScrollView() {
    if (scrollAnimation_) {
        scrollAnimation_->invalidate();
    }
}

void ScrollView::setContentOffset(Point offset) {
    if (offset == contentOffset()) {
        return;
    }
    setBounds(Rect(offset, bounds().size));
    didChangeOffset();
    if (delegate_ != nullptr) {
        delegate_->didScroll(*this);
    }
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    setContentOffset(offset);
    if (!animated) {
        return;
    }
    if (scrollAnimation_) {
        scrollAnimation_->invalidate();
    }
    scrollAnimation_ = RunLoop::main().schedule(Duration(kScrollAnimationSeconds), [this] {
        scrollAnimation_.reset();
        if (delegate_ != nullptr) {
            delegate_->didEndScrollingAnimation(*this);
        }
    });
}

Point ScrollView::minimumContentOffset() const {
    return {-contentInset_.left, -contentInset_.top};
}

Point ScrollView::maximumContentOffset() const {
    const Point minimum = minimumContentOffset();
    return {std::max(minimum.x, contentSize_.width + contentInset_.right - bounds().width()),
            std::max(minimum.y, contentSize_.height + contentInset_.bottom - bounds().height())};
}

Point ScrollView::clamped(Point offset) const {
    const Point minimum = minimumContentOffset();
    const Point maximum = maximumContentOffset();
    return {std::clamp(offset.x, minimum.x, maximum.x), std::clamp(offset.y, minimum.y, maximum.y)};
}

Point ScrollView::settledOffset() const {
    Point target = clamped(contentOffset());
    if (paging_ && bounds().width() > 0 && bounds().height() > 0) {
        const Point minimum = minimumContentOffset();
        const Point maximum = maximumContentOffset();
        target.x =
            std::clamp(std::round(target.x / bounds().width()) * bounds().width(), minimum.x, maximum.x);
        target.y =
            std::clamp(std::round(target.y / bounds().height()) * bounds().height(), minimum.y, maximum.y);
    }
    return target;
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    Point offset = contentOffset();
    if (rect.maxY() > offset.y + bounds().height()) {
        offset.y = rect.maxY() - bounds().height();
    }
    if (rect.y() < offset.y) {
        offset.y = rect.y();
    }
    if (rect.maxX() > offset.x + bounds().width()) {
        offset.x = rect.maxX() - bounds().width();
    }
    if (rect.x() < offset.x) {
        offset.x = rect.x();
    }
    setContentOffset(clamped(offset), animated);
}

void ScrollView::setZoomScale(double scale, bool /*animated*/) {
    scale = std::clamp(scale, minimumZoom_, std::max(minimumZoom_, maximumZoom_));
    View* zoomed = delegate_ != nullptr ? delegate_->viewForZooming(*this) : nullptr;
    if (zoomed == nullptr || scale == zoomScale_) {
        return;
    }
    zoomScale_ = scale;
    zoomed->setTransform(Transform::scale(scale));
    const Rect zoomedFrame = zoomed->frame();
    contentSize_ = zoomedFrame.size;
    delegate_->didZoom(*this);
}

void ScrollView::drag(Point translation) {
    if (!scrollEnabled_) {
        return;
    }
    const auto keepAlive = weak_from_this().lock();
    dragging_ = true;
    if (delegate_ != nullptr) {
        delegate_->willBeginDragging(*this);
    }
    const Point moved{contentOffset().x - translation.x, contentOffset().y - translation.y};
    setContentOffset(bounces_ ? moved : clamped(moved));
    dragging_ = false;
    // Whether the content must still move after the finger lifts (computed after the delegate heard
    // the end of the drag: it may change the insets, as a pull-to-refresh header does).
    const bool willDecelerate = settledOffset() != contentOffset();
    if (delegate_ != nullptr) {
        delegate_->didEndDragging(*this, willDecelerate);
    }
    const Point target = settledOffset();
    if (target == contentOffset()) {
        return;
    }
    decelerating_ = true;
    if (delegate_ != nullptr) {
        delegate_->willBeginDecelerating(*this);
    }
    setContentOffset(target);
    decelerating_ = false;
    if (delegate_ != nullptr) {
        delegate_->didEndDecelerating(*this);
    }
}

}  // namespace vorn::platform
