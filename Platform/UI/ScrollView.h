// Scroll views: content size, offset (the bounds' origin), insets, paging, bounce and zoom, with the
// delegate told of scrolling, the end of dragging, deceleration and scrolling animations.
//
// Drags come from the runtime's touch delivery (Touch.h) or step by step from a script: the finger
// lands, moves the offset (past the edges only when the view bounces), lifts, and the content settles:
// after coasting on when the finger was still moving, onto a page when paging, back inside the edges
// otherwise. Settling runs at once, with the deceleration callbacks.
//
// The content inset animates like a view property. Changed while no finger is down, it brings an
// offset that now lies outside the edges back inside them (the same animation moves both). So does a
// change of content size: a list reloaded shorter while scrolled down shows its last rows.
#pragma once

#include <memory>

#include "Platform/UI/View.h"

namespace vorn::platform {

class ScrollView;
class Timer;

class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void didScroll(ScrollView& /*scrollView*/) {}
    virtual void willBeginDragging(ScrollView& /*scrollView*/) {}
    virtual void didEndDragging(ScrollView& /*scrollView*/, bool /*willDecelerate*/) {}
    virtual void willBeginDecelerating(ScrollView& /*scrollView*/) {}
    virtual void didEndDecelerating(ScrollView& /*scrollView*/) {}
    virtual void didEndScrollingAnimation(ScrollView& /*scrollView*/) {}
    virtual void didZoom(ScrollView& /*scrollView*/) {}
    // The view that zooming scales; none: the scroll view does not zoom.
    virtual View* viewForZooming(ScrollView& /*scrollView*/) { return nullptr; }
};

class ScrollView : public View {
  public:
    explicit ScrollView(const Rect& frame = {});
    ~ScrollView() override;

    std::string_view kind() const override { return "ScrollView"; }

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset);
    // Animated: the offset moves a frame at a time on the clock (the delegate hears every step) and the
    // delegate hears the end of the animation when the scrolling time has passed. A plain change of
    // offset (or a drag) stops a running animation where it stands.
    void setContentOffset(Point offset, bool animated);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets insets);
    // What a person sees now while an inset animation runs.
    EdgeInsets presentedContentInset() const;
    // The offsets within the edges (insets included).
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    void scrollRectToVisible(const Rect& rect, bool animated);

    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool paging) { paging_ = paging; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    // A view that always bounces vertically follows a vertical finger even when its content fits (a list
    // can be pulled to refresh however few its rows).
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounces) { alwaysBounceVertical_ = bounces; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    double zoomScale() const { return zoomScale_; }
    // Zooms the delegate's view for zooming (none: nothing happens) within the limits. Animated, the
    // zoom lands when the animation has run on the clock, with a single zoom report.
    void setZoomScale(double scale, bool animated = false);
    double minimumZoomScale() const { return minimumZoom_; }
    void setMinimumZoomScale(double scale) { minimumZoom_ = scale; }
    double maximumZoomScale() const { return maximumZoom_; }
    void setMaximumZoomScale(double scale) { maximumZoom_ = scale; }

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* delegate() const { return delegate_; }

    // Whether a finger moving by `translation` moves the content: it scrolls and, along an axis the finger
    // moves on, the content has room that way, or the view rubber-bands there (its content is longer than
    // the view on that axis, or it always bounces vertically). A view that cannot leaves the finger to
    // the scroll view around it (Touch.h).
    bool movesWithFinger(Point translation) const;

    // A finger lands on the content; false when the view does not scroll or takes no touches (then
    // the moves and the lift that follow change nothing).
    bool beginDragging();
    // The finger moves so that the content stands at `offset` (clamped to the edges unless the view
    // bounces).
    void dragContentTo(Point offset);
    // The finger lifts. With a `glide` the finger was still moving: the content coasts on by that
    // much (the delegate hears it will decelerate); without one it stays, unless it lies past an edge,
    // from where it bounces back.
    void endDragging(Point glide = {});

    // Touch delivery: a finger drags the content by `translation` (content moves with the finger,
    // so dragging up by 100 raises the offset by 100), then lifts.
    void drag(Point translation);

    // Time the animated offset change takes.
    static constexpr double kScrollAnimationSeconds = 0.3;

  protected:
    // Called whenever the offset changed; subclasses follow the visible area.
    virtual void didChangeOffset() {}

  private:
    Point clamped(Point offset) const;
    Point settledOffset() const;
    void keepOffsetInside();

    Size contentSize_;
    EdgeInsets contentInset_;
    bool paging_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool scrollEnabled_ = true;
    bool showsHorizontal_ = true;
    bool showsVertical_ = true;
    bool dragging_ = false;
    bool fingerDown_ = false;  // from landing until the delegate heard the lift
    bool decelerating_ = false;
    double zoomScale_ = 1;
    double minimumZoom_ = 1;
    double maximumZoom_ = 1;
    ScrollViewDelegate* delegate_ = nullptr;
    std::shared_ptr<Timer> scrollAnimation_;
};

}  // namespace vorn::platform
