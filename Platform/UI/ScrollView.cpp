/*
 * Scrolls by moving the origin of the view's bounds, which is the content offset. Animation steps,
 * drags, settling and corrections after a size or inset change all go through the plain
 * `setContentOffset`, which stops a running animation and tells the subclass and the delegate. A
 * drag goes from `beginDragging` through `dragContentTo` to `endDragging`, which also settles the
 * content; without the first, the other two do nothing. The finger and deceleration flags keep
 * `keepOffsetInside` from interfering meanwhile.
 */
#include "Platform/UI/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/Foundation/RunLoop.h"

namespace vorn::platform {
namespace {

// The animated offset changes this often, as the screen refreshes.
constexpr double kScrollFrameSeconds = 1.0 / 60;
// An animated zoom takes this long.
constexpr double kZoomAnimationSeconds = 0.3;

}  // namespace

ScrollView::ScrollView(const Rect& frame) : View(frame) {
    setClipsToBounds(true);
}

ScrollView::~ScrollView() {
    // The timer's callback holds a plain `this`, so it must not outlive the view.
    if (scrollAnimation_) {
        scrollAnimation_->invalidate();
    }
}

void ScrollView::setContentOffset(Point offset) {
    // A plain change of offset stops a scrolling animation where it stands, as a finger would.
    if (scrollAnimation_) {
        std::exchange(scrollAnimation_, nullptr)->invalidate();
    }
    // Checked after the animation was stopped: setting the offset the view already has still halts
    // the scroll, but reports nothing.
    if (offset == contentOffset()) {
        return;
    }
    setBounds(Rect(offset, bounds().size));
    // The subclass follows first, so the delegate finds it in step with the new offset.
    didChangeOffset();
    if (delegate_ != nullptr) {
        delegate_->didScroll(*this);
    }
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    if (scrollAnimation_) {
        std::exchange(scrollAnimation_, nullptr)->invalidate();
    }
    // The offset moves a frame at a time on the clock, so every position on the way is reported.
    const Point from = contentOffset();
    // 0.3 seconds at 60 frames a second make 18 steps; rounding keeps a quotient just under 18
    // from losing one.
    const int frames = static_cast<int>(std::lround(kScrollAnimationSeconds / kScrollFrameSeconds));
    scrollAnimation_ = RunLoop::main().schedule(
        Duration(kScrollFrameSeconds),
        [this, from, offset, frames, frame = std::make_shared<int>(0)] {
            const double t = static_cast<double>(++*frame) / frames;
            // The last step takes the target itself, free of rounding from the interpolation.
            const Point step = t < 1 ? interpolate(from, offset, t) : offset;
            // Out of the way while the offset moves, so this step does not count as a change that stops it.
            auto running = std::exchange(scrollAnimation_, nullptr);
            setContentOffset(step);
            // `didChangeOffset` or the delegate may have started another animation or moved the
            // content elsewhere during this step. The old timer then ends without reporting an end
            // of scrolling.
            const bool takenOver = scrollAnimation_ != nullptr || contentOffset() != step;
            if (takenOver || t >= 1) {
                running->invalidate();
            } else {
                scrollAnimation_ = std::move(running);
            }
            // By now the timer is stopped and `scrollAnimation_` is empty, so the delegate can
            // start the next animation from this call.
            if (!takenOver && t >= 1 && delegate_ != nullptr) {
                delegate_->didEndScrollingAnimation(*this);
            }
        },
        true);
}

Point ScrollView::minimumContentOffset() const {
    return {-contentInset_.left, -contentInset_.top};
}

Point ScrollView::maximumContentOffset() const {
    const Point minimum = minimumContentOffset();
    // Content 1000 high with a bottom inset of 20 in a view 480 high scrolls to 540. Content that
    // fits gets the minimum as its maximum, which keeps the range valid for `std::clamp`.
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
    // A view with no width or height has no pages, and the division below needs both.
    if (paging_ && bounds().width() > 0 && bounds().height() > 0) {
        const Point minimum = minimumContentOffset();
        const Point maximum = maximumContentOffset();
        // At a width of 320 an offset of 500 is page 1.56, rounded to 2, so 640. If the content is
        // only 800 wide, the clamp then brings that back to 480.
        target.x =
            std::clamp(std::round(target.x / bounds().width()) * bounds().width(), minimum.x, maximum.x);
        target.y =
            std::clamp(std::round(target.y / bounds().height()) * bounds().height(), minimum.y, maximum.y);
    }
    return target;
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    // The far edge is handled before the near one, so a rect larger than the view ends up showing
    // its top and left. In a view 480 high at offset 0, a rect from 500 to 560 moves the offset to
    // 80.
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

void ScrollView::setZoomScale(double scale, bool animated) {
    if (animated) {
        // The zoom lands when the animation ends, with one zoom report.
        RunLoop::main().schedule(Duration(kZoomAnimationSeconds), [weak = weak_from_this(), scale] {
            // The view may be gone before the zoom is due.
            if (const auto self = weak.lock()) {
                static_cast<ScrollView&>(*self).setZoomScale(scale, false);
            }
        });
        return;
    }
    // A maximum below the minimum counts as the minimum. With both at their default of 1 no zoom
    // takes place.
    scale = std::clamp(scale, minimumZoom_, std::max(minimumZoom_, maximumZoom_));
    View* zoomed = delegate_ != nullptr ? delegate_->viewForZooming(*this) : nullptr;
    if (zoomed == nullptr || scale == zoomScale_) {
        return;
    }
    zoomScale_ = scale;
    zoomed->setTransform(Transform::scale(scale));
    // Read after the transform is set, as the content takes its size from the zoomed frame.
    const Rect zoomedFrame = zoomed->frame();
    contentSize_ = zoomedFrame.size;
    delegate_->didZoom(*this);
}

namespace {

// Whether the offset on one axis follows a finger moving by `finger` on it.
bool followsOnAxis(double finger, double offset, double minimum, double maximum, bool bounces) {
    // An axis the finger does not move on must not claim it, even if the view bounces there.
    if (finger == 0) {
        return false;
    }
    // A finger moving up or left raises the offset, so it needs room towards the maximum.
    const bool roomLeft = finger < 0 ? offset < maximum : offset > minimum;
    return roomLeft || bounces;
}

}  // namespace

bool ScrollView::movesWithFinger(Point translation) const {
    if (!scrollEnabled_ || !isUserInteractionEnabled()) {
        return false;
    }
    const Point offset = contentOffset();
    const Point minimum = minimumContentOffset();
    const Point maximum = maximumContentOffset();
    const bool bouncesX = bounces_ && maximum.x > minimum.x;
    const bool bouncesY = bounces_ && (maximum.y > minimum.y || alwaysBounceVertical_);
    return followsOnAxis(translation.x, offset.x, minimum.x, maximum.x, bouncesX) ||
           followsOnAxis(translation.y, offset.y, minimum.y, maximum.y, bouncesY);
}

bool ScrollView::beginDragging() {
    if (!scrollEnabled_ || !isUserInteractionEnabled() || dragging_) {
        return false;
    }
    dragging_ = true;
    fingerDown_ = true;
    if (delegate_ != nullptr) {
        delegate_->willBeginDragging(*this);
    }
    return true;
}

void ScrollView::dragContentTo(Point offset) {
    if (dragging_) {
        setContentOffset(bounces_ ? offset : clamped(offset));
    }
}

void ScrollView::endDragging(Point glide) {
    if (!dragging_) {
        return;
    }
    // A delegate that lets go of the view in one of the calls below must not destroy it before
    // this method is done.
    const auto keepAlive = weak_from_this().lock();
    // `isDragging()` is false by the time the delegate hears the lift, but `fingerDown_` stays set
    // until it returns, so insets it changes do not move the content yet.
    dragging_ = false;
    const bool gliding = glide != Point{};
    const bool willDecelerate = gliding || settledOffset() != contentOffset();
    if (delegate_ != nullptr) {
        delegate_->didEndDragging(*this, willDecelerate);
    }
    fingerDown_ = false;
    // The delegate may have changed the insets (a pull-to-refresh header keeps its band open), so
    // where the content comes to rest is decided only now.
    if (!gliding && settledOffset() == contentOffset()) {
        return;
    }
    decelerating_ = true;
    if (delegate_ != nullptr) {
        delegate_->willBeginDecelerating(*this);
    }
    if (gliding) {
        const Point coasted{contentOffset().x + glide.x, contentOffset().y + glide.y};
        // A glide gives up to two moves: from 100 a glide of 250 reaches 350, then paging at a
        // width of 320 settles on 320.
        setContentOffset(bounces_ ? coasted : clamped(coasted));
    }
    setContentOffset(settledOffset());
    // Cleared before the last report, so a size or inset changed there corrects the offset again.
    decelerating_ = false;
    if (delegate_ != nullptr) {
        delegate_->didEndDecelerating(*this);
    }
}

void ScrollView::drag(Point translation) {
    if (!beginDragging()) {
        return;
    }
    dragContentTo({contentOffset().x - translation.x, contentOffset().y - translation.y});
    endDragging();
}

void ScrollView::setContentSize(Size size) {
    contentSize_ = size;
    keepOffsetInside();
}

void ScrollView::setContentInset(EdgeInsets insets) {
    // Needs the old inset, so it comes before the assignment.
    animations().willChange(AnimatedProperty::ContentInset, contentInset_, insets);
    contentInset_ = insets;
    keepOffsetInside();
}

// A finger holding the content, or content coasting to rest, decides where it stands itself.
void ScrollView::keepOffsetInside() {
    // The offset is set only when it really lies outside, since setting it at all would stop a
    // running scroll animation.
    if (const Point inside = clamped(contentOffset());
        !fingerDown_ && !decelerating_ && inside != contentOffset()) {
        setContentOffset(inside);
    }
}

EdgeInsets ScrollView::presentedContentInset() const {
    const auto presented = animations().presented(AnimatedProperty::ContentInset);
    return presented ? std::get<EdgeInsets>(*presented) : contentInset_;
}

}  // namespace vorn::platform
