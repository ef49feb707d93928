/*
 * Keeps a tree of views together with the geometry that places each one in its superview. Setters
 * hand the old and new value to the animation tracks and then store the new one, so the stored
 * state is always the final one while the presented getters give what shows midway. Changes to the
 * tree go through attach or removeFromSuperview, which keep the owning list and the raw superview
 * pointer in step and then tell the hooks. Coordinate conversion and hit testing walk those same
 * links, so they rely on the tree having no cycles.
 */
#include "Platform/UI/View.h"

#include <algorithm>

#include "Platform/Foundation/Log.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/Window.h"

namespace vorn::platform {
namespace {

// Views more transparent than this are skipped by touch delivery, as on the platform.
constexpr double kMinimumTouchAlpha = 0.01;

// T has to be the type the track holds for this property, or std::get throws.
template <typename T>
T presentedOr(const AnimationTracks& tracks, AnimatedProperty property, const T& model) {
    const auto value = tracks.presented(property);
    return value ? std::get<T>(*value) : model;
}

}  // namespace

View::View(const Rect& frame) : center_(frame.center()), bounds_(0, 0, frame.width(), frame.height()) {}

// Children may outlive this view through other owners, so their raw superview pointers are cleared
// here.
View::~View() {
    for (const Ptr& child : subviews_) {
        child->superview_ = nullptr;
    }
}

// The box is built around the origin, transformed there and then moved to the centre, so scaling
// and rotation happen about the centre. Untransformed, a centre of (50, 40) with 20 by 10 bounds
// gives a frame at (40, 35). The origin of the bounds plays no part.
Rect View::frame() const {
    const Rect local(-bounds_.width() / 2, -bounds_.height() / 2, bounds_.width(), bounds_.height());
    return transform_.apply(local).offsetBy(center_.x, center_.y);
}

void View::setFrame(const Rect& frame) {
    Size size = frame.size;
    // With a scale of 2, a frame 100 wide gives bounds 50 wide. A scale of zero cannot be divided
    // out, so that side keeps its present length.
    if (!transform_.isIdentity()) {
        // The frame of a transformed view is its bounding box: keep the bounds at the untransformed size.
        size.width = transform_.scaleX() != 0 ? frame.width() / transform_.scaleX() : bounds_.width();
        size.height = transform_.scaleY() != 0 ? frame.height() / transform_.scaleY() : bounds_.height();
    }
    // The centre goes first because setBounds may run layoutSubviews, which then sees the finished
    // frame.
    setCenter(frame.center());
    setBounds(Rect(bounds_.origin, size));
}

void View::setBounds(const Rect& bounds) {
    animations_.willChange(AnimatedProperty::Bounds, bounds_, bounds);
    // Compared before the old bounds are overwritten. Moving only the origin, as scrolling does,
    // causes no layout.
    const bool resized = bounds.size != bounds_.size;
    bounds_ = bounds;
    if (resized) {
        layoutSubviews();
    }
}

void View::setCenter(Point center) {
    animations_.willChange(AnimatedProperty::Center, center_, center);
    center_ = center;
}

void View::setTransform(const Transform& transform) {
    animations_.willChange(AnimatedProperty::Transform, transform_, transform);
    transform_ = transform;
}

void View::setAlpha(double alpha) {
    // Clamped before it is recorded, so the animation ends on the very value stored: 1.4 becomes 1
    // for both.
    alpha = std::clamp(alpha, 0.0, 1.0);
    animations_.willChange(AnimatedProperty::Alpha, alpha_, alpha);
    alpha_ = alpha;
}

// Not recorded in the animation tracks, so hiding takes effect at once even while other properties
// animate.
void View::setHidden(bool hidden) {
    hidden_ = hidden;
}

void View::setBackgroundColor(const Color& color) {
    animations_.willChange(AnimatedProperty::BackgroundColor, backgroundColor_, color);
    backgroundColor_ = color;
}

double View::presentedAlpha() const {
    return presentedOr(animations_, AnimatedProperty::Alpha, alpha_);
}

Point View::presentedCenter() const {
    return presentedOr(animations_, AnimatedProperty::Center, center_);
}

Rect View::presentedBounds() const {
    return presentedOr(animations_, AnimatedProperty::Bounds, bounds_);
}

Transform View::presentedTransform() const {
    return presentedOr(animations_, AnimatedProperty::Transform, transform_);
}

// The same calculation as frame(), fed with the values of the running animation.
Rect View::presentedFrame() const {
    const Rect bounds = presentedBounds();
    const Point center = presentedCenter();
    const Rect local(-bounds.width() / 2, -bounds.height() / 2, bounds.width(), bounds.height());
    return presentedTransform().apply(local).offsetBy(center.x, center.y);
}

Color View::presentedBackgroundColor() const {
    return presentedOr(animations_, AnimatedProperty::BackgroundColor, backgroundColor_);
}

void View::addSubview(Ptr view) {
    insertSubview(std::move(view), subviews_.size());
}

void View::insertSubview(Ptr view, std::size_t index) {
    // Adding an ancestor would close a loop: the walks up the superview chain would never end and
    // the shared pointers would keep each other alive. isDescendantOf also counts the view itself.
    if (!view || view.get() == this || isDescendantOf(*view)) {
        logLine("View: a view cannot become its own subview");
        return;
    }
    attach(std::move(view), index);
}

void View::insertSubviewAbove(Ptr view, const View& sibling) {
    const std::size_t at = indexOf(sibling);
    // indexOf gives the size of the list for a view that is not a child; the new view then goes to
    // the front.
    insertSubview(std::move(view), at == subviews_.size() ? at : at + 1);
}

void View::insertSubviewBelow(Ptr view, const View& sibling) {
    const std::size_t at = indexOf(sibling);
    // With an unknown sibling the view goes to the very back.
    insertSubview(std::move(view), at == subviews_.size() ? 0 : at);
}

// Serves both a new child and a reordering. A view that already belongs here only changes its
// place and hears none of the superview or window hooks.
void View::attach(Ptr view, std::size_t index) {
    const bool sameParent = view->superview_ == this;
    // Read before the links change, to tell afterwards whether the move crossed into another
    // window.
    Window* const oldWindow = view->window();
    if (sameParent) {
        const std::size_t current = indexOf(*view);
        subviews_.erase(subviews_.begin() + static_cast<std::ptrdiff_t>(current));
    } else {
        view->willMoveToSuperview(this);
        if (view->superview_ != nullptr) {
            View* const old = view->superview_;
            // Taken out of the old list directly rather than through removeFromSuperview, so the
            // view hears of one move to the new parent and not of a stop at none in between.
            old->subviews_.erase(old->subviews_.begin() + static_cast<std::ptrdiff_t>(old->indexOf(*view)));
        }
        view->superview_ = this;
    }
    // Erasing above may have shortened the list. Adding again a child of a view with three
    // subviews asks for index 3, but only two are left, so it lands at 2, the front.
    index = std::min(index, subviews_.size());
    // The pointer is moved into the list next, so the hooks below need this reference.
    View& added = *view;
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), std::move(view));
    if (!sameParent) {
        added.didMoveToSuperview();
        if (added.window() != oldWindow) {
            added.notifyMovedToWindow();
        }
    }
    didReorderSubviews();
}

void View::bringSubviewToFront(const View& view) {
    const std::size_t at = indexOf(view);
    if (at < subviews_.size()) {
        // Moves one view to the end and keeps the order of the others: with index 1, a b c d
        // becomes a c d b.
        std::rotate(subviews_.begin() + static_cast<std::ptrdiff_t>(at),
                    subviews_.begin() + static_cast<std::ptrdiff_t>(at) + 1, subviews_.end());
        didReorderSubviews();
    }
}

void View::sendSubviewToBack(const View& view) {
    const std::size_t at = indexOf(view);
    if (at < subviews_.size()) {
        // The reverse, over the front part only: with index 2, a b c d becomes c a b d.
        std::rotate(subviews_.begin(), subviews_.begin() + static_cast<std::ptrdiff_t>(at),
                    subviews_.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    }
}

void View::exchangeSubviews(std::size_t first, std::size_t second) {
    if (first < subviews_.size() && second < subviews_.size()) {
        std::swap(subviews_[first], subviews_[second]);
        didReorderSubviews();
    }
}

void View::removeFromSuperview() {
    View* const parent = superview_;
    if (parent == nullptr) {
        return;
    }
    // Asked while the view is still linked; afterwards window() could no longer find the way up.
    const bool wasInWindow = window() != nullptr;
    willMoveToSuperview(nullptr);
    // Keep this view alive until it has been told: its parent may have held the last reference.
    const Ptr self = parent->subviews_[parent->indexOf(*this)];
    parent->subviews_.erase(parent->subviews_.begin() + static_cast<std::ptrdiff_t>(parent->indexOf(*this)));
    superview_ = nullptr;
    didMoveToSuperview();
    if (wasInWindow) {
        notifyMovedToWindow();
    }
}

void View::notifyMovedToWindow() {
    didMoveToWindow();
    // Walks a copy, because a hook may add or remove subviews, which would invalidate the
    // iteration. The copied pointers also keep the children alive meanwhile.
    for (const Ptr& child : std::vector<Ptr>(subviews_)) {
        child->notifyMovedToWindow();
    }
}

// Returns the size of the list when the view is not a child, so callers must check before using
// the result as a position.
std::size_t View::indexOf(const View& view) const {
    const auto found = std::find_if(subviews_.begin(), subviews_.end(),
                                    [&](const Ptr& child) { return child.get() == &view; });
    return static_cast<std::size_t>(found - subviews_.begin());
}

bool View::isDescendantOf(const View& ancestor) const {
    for (const View* view = this; view != nullptr; view = view->superview_) {
        if (view == &ancestor) {
            return true;
        }
    }
    return false;
}

View* View::viewWithTag(int tag) {
    if (tag_ == tag) {
        return this;
    }
    for (const Ptr& child : subviews_) {
        if (View* found = child->viewWithTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

// Only the root of the tree can be the window. A detached tree gives null, and a window gives
// itself.
Window* View::window() const {
    const View* root = this;
    while (root->superview_ != nullptr) {
        root = root->superview_;
    }
    return dynamic_cast<Window*>(const_cast<View*>(root));
}

// Takes the point relative to the middle of the bounds, transforms it and adds the centre. With
// bounds at (0, 30) sized 100 by 100 and a centre of (50, 50), the point (10, 40) becomes (-40,
// -40) and then (10, 10).
Point View::convertToSuperview(Point point) const {
    const Point fromCenter{point.x - bounds_.x() - bounds_.width() / 2,
                           point.y - bounds_.y() - bounds_.height() / 2};
    const Point moved = transform_.applyToVector(fromCenter);
    return {center_.x + moved.x, center_.y + moved.y};
}

// Undoes convertToSuperview step by step in the opposite order.
Point View::convertFromSuperview(Point point) const {
    const Point local = transform_.inverted().applyToVector({point.x - center_.x, point.y - center_.y});
    return {local.x + bounds_.x() + bounds_.width() / 2, local.y + bounds_.y() + bounds_.height() / 2};
}

// Both walks stop at the root without converting through it, so the meeting point is the root's
// own coordinates. The result has meaning only when both views share that root.
Point View::convertPoint(Point point, const View* to) const {
    // Up to the root, then down to `to`.
    for (const View* view = this; view->superview_ != nullptr; view = view->superview_) {
        point = view->convertToSuperview(point);
    }
    if (to == nullptr) {
        return point;
    }
    std::vector<const View*> chain;
    for (const View* view = to; view->superview_ != nullptr; view = view->superview_) {
        chain.push_back(view);
    }
    // The chain was gathered from the target upwards, so it is read backwards to go down from the
    // root.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        point = (*it)->convertFromSuperview(point);
    }
    return point;
}

Rect View::convertRect(const Rect& rect, const View* to) const {
    const Point topLeft = convertPoint(rect.origin, to);
    const Point bottomRight = convertPoint({rect.maxX(), rect.maxY()}, to);
    // A mirroring transform swaps the corners; the minimum and the absolute difference keep the
    // size from going negative.
    return {std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y),
            std::abs(bottomRight.x - topLeft.x), std::abs(bottomRight.y - topLeft.y)};
}

bool View::acceptsTouches() const {
    // Uses the stored alpha, not the presented one: a view fading to 0 stops taking touches as
    // soon as the fade is set up.
    return !hidden_ && alpha_ > kMinimumTouchAlpha && userInteractionEnabled_;
}

// Unlike acceptsTouches, this checks the ancestors too and ignores whether interaction is enabled.
bool View::isVisibleInTree() const {
    for (const View* view = this; view != nullptr; view = view->superview_) {
        if (view->hidden_ || view->alpha_ <= kMinimumTouchAlpha) {
            return false;
        }
    }
    return true;
}

bool View::pointInside(Point point) const {
    return bounds_.contains(point);
}

View* View::hitTest(Point point) {
    if (!acceptsTouches()) {
        return nullptr;
    }
    // As on the platform, a subview sticking out of its superview cannot be touched there.
    if (!pointInside(point)) {
        return nullptr;
    }
    // Subviews are stored back to front, so the reverse walk asks the frontmost first. One that
    // declines with null leaves the touch to those behind it, and finally to this view.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        if (View* hit = (*it)->hitTest((*it)->convertFromSuperview(point))) {
            return hit;
        }
    }
    return this;
}

void View::sizeToFit() {
    const Size fitted = sizeThatFits(bounds_.size);
    const Rect current = frame();
    // Keeps the top left corner of the frame in place; setting the bounds alone would grow the
    // view about its centre.
    setFrame(Rect(current.origin, fitted));
}

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
    if (recognizer) {
        recognizer->attachTo(this);
        recognizers_.push_back(std::move(recognizer));
    }
}

void View::removeGestureRecognizer(const GestureRecognizer& recognizer) {
    std::erase_if(recognizers_, [&](const auto& item) { return item.get() == &recognizer; });
}

}  // namespace vorn::platform
