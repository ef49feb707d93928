/*
 * Plays a finger and a keyboard on the view tree: a gesture looks for its taker by walking up the
 * superviews from a starting view, then calls that taker directly, so its handlers have run by the
 * time the function returns. Functions taking a window point hit-test it and convert it to the hit
 * view's coordinates; most of those taking a view start at that view's centre. The searches
 * (tapReceiver, panRecognizerFor, scrollViewDraggedBy, fingerTracker) deliver nothing, and the
 * delivering functions act on what they return. No state is kept between calls. Handlers may
 * rearrange the tree, so several paths hold a shared pointer to the view they started from.
 */
#include "Platform/UI/Touch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/UI/Application.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/TouchResponder.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/Window.h"

namespace vorn::platform {
namespace {

// Looks at this one view only; callers do the walk up the tree. The first enabled recogniser of
// the type that passes `accepts` wins, in the view's own order. `Recognizer` has to be named at
// the call, as it can't be deduced from a lambda. The result is borrowed from the view's list.
template <typename Recognizer>
Recognizer* findRecognizer(View& view, const std::function<bool(const Recognizer&)>& accepts = {}) {
    for (const auto& recognizer : view.gestureRecognizers()) {
        auto* typed = dynamic_cast<Recognizer*>(recognizer.get());
        // An empty `accepts` takes any recogniser; it is tested before the call because calling an
        // empty std::function throws.
        if (typed != nullptr && typed->isEnabled() && (!accepts || accepts(*typed))) {
            return typed;
        }
    }
    return nullptr;
}

// The first view on the way up from `view` that hears raw touches.
TouchResponder* touchResponderAbove(View& view) {
    // A cast across from View to the responder interface: rawTouchHearer returns only views for
    // which it succeeds, and a null result stays null.
    return dynamic_cast<TouchResponder*>(rawTouchHearer(view));
}

// The count must match exactly, so a double-tap recogniser never counts as a taker of single taps.
bool takesTaps(const TapGestureRecognizer& recognizer, int taps) {
    return recognizer.numberOfTapsRequired() == taps;
}

bool takesSingleTaps(const TapGestureRecognizer& recognizer) {
    return takesTaps(recognizer, 1);
}

// Hands a tap at `location` (in `hit`'s coordinates) to the first taker on the way up.
void deliverTap(View& hit, Point location) {
    // A handler below may drop `hit` from the tree, yet its coordinates are still needed to
    // convert `location` afterwards.
    const auto keepAlive = hit.weak_from_this().lock();
    // Raw touches come in addition to the tap, not instead of it: the responder hears both ends
    // before the receiver acts.
    if (auto* responder = touchResponderAbove(hit)) {
        responder->touchesBegan();
        responder->touchesEnded();
    }
    // Looked up after the raw touches, so it sees the tree as the responder left it.
    View* receiver = tapReceiver(hit);
    // TextInput derives from Control, so it has to be tested first; otherwise a tap would send it
    // control actions and not give it the focus.
    if (auto* input = dynamic_cast<TextInput*>(receiver)) {
        input->becomeFirstResponder();
    } else if (auto* segments = dynamic_cast<SegmentedControl*>(receiver);
               segments != nullptr && segments->numberOfSegments() > 0 && segments->bounds().width() > 0) {
        // A segmented control takes the tap on the segment under the finger.
        const double x = hit.convertPoint(location, segments).x;
        const double width = segments->bounds().width() / static_cast<double>(segments->numberOfSegments());
        // Clamped before the cast, since a negative double has no valid unsigned value and the
        // right edge would give one index too many. With three segments in 300 points, x = 250
        // gives 2.5 and so index 2; x = 300 gives 3, clamped to 2.
        const auto index = static_cast<std::size_t>(
            std::clamp(x / width, 0.0, static_cast<double>(segments->numberOfSegments() - 1)));
        segments->tapSegment(index);
    } else if (auto* control = dynamic_cast<Control*>(receiver)) {
        // A disabled control sends nothing but still uses up the tap: it does not pass on to a
        // superview.
        if (control->isEnabled()) {
            control->sendActions(ControlEvent::TouchDown);
            control->sendActions(ControlEvent::TouchUpInside);
        }
    } else if (auto* cell = dynamic_cast<TableViewCell*>(receiver)) {
        static_cast<TableView*>(cell->superview())->tapCell(*cell);
    } else if (receiver != nullptr) {
        // Only a view chosen for its recogniser gets this far, so the lookup finds one as long as
        // it uses the same filter as tapReceiver.
        findRecognizer<TapGestureRecognizer>(*receiver, takesSingleTaps)
            ->fire(GestureState::Ended, hit.convertPoint(location, receiver));
    }
}

// A pan recogniser hears the finger land at `start` (its view's coordinates), move by `translation` and lift.
void firePan(PanGestureRecognizer& recognizer, Point start, Point translation) {
    const Point end{start.x + translation.x, start.y + translation.y};
    // The translation is set before each event because handlers read it from the recogniser. From
    // start (10, 10) with translation (30, 0), Began is at (10, 10) with none, then Changed and
    // Ended are at (40, 10) with (30, 0).
    recognizer.setTranslation({0, 0});
    recognizer.fire(GestureState::Began, start);
    recognizer.setTranslation(translation);
    recognizer.fire(GestureState::Changed, end);
    recognizer.fire(GestureState::Ended, end);
}

// A finger landing on `hit` at `location` moves by `translation`: the first pan recogniser on the way up
// hears it, unless a scroll view below it moves that way (nested scrolling); without either the nearest
// scroll view takes the finger.
bool panFrom(View& hit, Point location, Point translation) {
    const auto keepAlive = hit.weak_from_this().lock();
    if (auto* recognizer = panRecognizerFor(hit, translation)) {
        firePan(*recognizer, hit.convertPoint(location, recognizer->view()), translation);
        return true;
    }
    // This falls back to the nearest scroll view even if it can't move that way, so false means
    // that no scroll view holds `hit`.
    ScrollView* scrollView = scrollViewDraggedBy(hit, translation);
    if (scrollView == nullptr) {
        return false;
    }
    scroll(*scrollView, translation);
    return true;
}

// How far a swipe carries the finger.
constexpr double kSwipeDistance = 100;

// y grows downwards, so a swipe up has a negative y.
Point swipeTranslation(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Right:
            return {kSwipeDistance, 0};
        case SwipeDirection::Left:
            return {-kSwipeDistance, 0};
        case SwipeDirection::Up:
            return {0, -kSwipeDistance};
        case SwipeDirection::Down:
            return {0, kSwipeDistance};
    }
    return {};
}

// A quick finger that lifts while still moving on a scroll view that moves that way: the content follows it
// and coasts on as far again; a paging one turns one page that way. False when no scroll view on the way
// up moves that way.
bool flick(View& hit, Point translation) {
    ScrollView* scrollView = nullptr;
    // Unlike scrollViewDraggedBy, there is no fallback to the nearest scroll view: one that can't
    // move that way is passed over.
    for (View* up = &hit; up != nullptr && scrollView == nullptr; up = up->superview()) {
        auto* candidate = dynamic_cast<ScrollView*>(up);
        scrollView = candidate != nullptr && candidate->movesWithFinger(translation) ? candidate : nullptr;
    }
    if (scrollView == nullptr) {
        return false;
    }
    const auto keepAlive = scrollView->weak_from_this().lock();
    TouchResponder* responder = touchResponderAbove(*scrollView);
    if (responder != nullptr) {
        responder->touchesBegan();
        responder->touchesMoved();
    }
    // When the scroll view refuses the drag, nothing moves, but the responder still hears its
    // touches end.
    if (scrollView->beginDragging()) {
        // Kept from before the drag, because the page to turn to is counted from here.
        const Point start = scrollView->contentOffset();
        // The offset moves against the finger: from x = 200, a swipe of -100 drags to 300 and then
        // asks for a glide of 100 more.
        scrollView->dragContentTo({start.x - translation.x, start.y - translation.y});
        Point glide{-translation.x, -translation.y};
        if (scrollView->isPagingEnabled()) {
            // The page next to the one the finger started on, that way.
            const Size page = scrollView->bounds().size;
            // An axis the finger didn't move on, or one without length, keeps its offset; the
            // latter also avoids dividing by zero. From 320 with pages of 320 and the finger going
            // left, round(1) + 1 gives page 2, an offset of 640.
            const auto next = [](double from, double finger, double length) {
                return finger == 0 || length <= 0
                           ? from
                           : (std::round(from / length) + (finger < 0 ? 1 : -1)) * length;
            };
            const Point target{next(start.x, translation.x, page.width),
                               next(start.y, translation.y, page.height)};
            // Measured from where the drag actually left the content, so the glide ends on the
            // page whatever the drag did: from 420 to 640 it is 220.
            glide = {target.x - scrollView->contentOffset().x, target.y - scrollView->contentOffset().y};
        }
        scrollView->endDragging(glide);
    }
    if (responder != nullptr) {
        responder->touchesEnded();
    }
    return true;
}

// The first swipe recogniser of that direction on the way up hears the swipe (a row swiped left offers
// its delete button); without one, a swipe is a quick pan that a pan recogniser hears as well. Else what
// a drag that way moves, a swipe moves: a view that follows the finger is stroked, and a scroll view is
// flicked.
bool swipeFrom(View& hit, Point location, SwipeDirection direction) {
    // The nearest view wins: at each level its swipe recogniser is asked first, then, for a left
    // swipe on a table's cell, the table. A table that declines lets the search go on upwards.
    for (View* up = &hit; up != nullptr; up = up->superview()) {
        const auto matches = [direction](const SwipeGestureRecognizer& item) {
            return item.direction() == direction;
        };
        if (auto* recognizer = findRecognizer<SwipeGestureRecognizer>(*up, matches)) {
            // The recogniser hears the centre of its own view, not the place where the finger
            // landed.
            recognizer->fire(GestureState::Ended, up->bounds().center());
            return true;
        }
        if (auto* cell = dynamic_cast<TableViewCell*>(up); cell && direction == SwipeDirection::Left) {
            if (auto* table = dynamic_cast<TableView*>(cell->superview());
                table && table->swipeToDelete(*cell)) {
                return true;
            }
        }
    }
    const Point translation = swipeTranslation(direction);
    const auto keepAlive = hit.weak_from_this().lock();
    if (Window* window = hit.window(); window != nullptr && fingerTracker(hit) != nullptr) {
        // stroke hit-tests for itself and works in window coordinates, so the landing point is
        // converted out of `hit`'s.
        const Point from = hit.convertPoint(location, nullptr);
        const StrokeResult stroked = stroke(*window, from, {from.x + translation.x, from.y + translation.y});
        return stroked.tracker != nullptr || stroked.scrolled != nullptr;
    }
    if (auto* recognizer = panRecognizerFor(hit, translation)) {
        firePan(*recognizer, hit.convertPoint(location, recognizer->view()), translation);
        return true;
    }
    return flick(hit, translation);
}

}  // namespace

// The nearest view that qualifies wins, whichever kind it is. A disabled control still qualifies,
// and a cell does only as a direct subview of a table, unless it has a single-tap recogniser.
View* tapReceiver(View& hit) {
    for (View* view = &hit; view != nullptr; view = view->superview()) {
        if (dynamic_cast<TextInput*>(view) != nullptr || dynamic_cast<Control*>(view) != nullptr ||
            findRecognizer<TapGestureRecognizer>(*view, takesSingleTaps) != nullptr) {
            return view;
        }
        if (dynamic_cast<TableViewCell*>(view) != nullptr &&
            dynamic_cast<TableView*>(view->superview()) != nullptr) {
            return view;
        }
    }
    return nullptr;
}

View* rawTouchHearer(View& hit) {
    for (View* up = &hit; up != nullptr; up = up->superview()) {
        if (dynamic_cast<TouchResponder*>(up) != nullptr) {
            return up;
        }
    }
    return nullptr;
}

bool tapAt(Window& window, Point point) {
    View* hit = window.hitTest(point);
    if (hit == nullptr) {
        return false;
    }
    // True means that a view was hit, even when deliverTap then finds no receiver.
    deliverTap(*hit, window.convertPoint(point, hit));
    return true;
}

bool tap(View& view) {
    Window* window = view.window();
    // Without a window there is nothing to hit-test, so the tap goes straight to the view's
    // centre, provided the view accepts touches.
    if (window == nullptr) {
        if (!view.acceptsTouches()) {
            return false;
        }
        deliverTap(view, view.bounds().center());
        return true;
    }
    // Only the part inside the window counts: a view from x = 300 to 400 in a window 320 wide is
    // tapped at x = 310.
    const Rect visible = view.convertRect(view.bounds(), nullptr).intersection(window->bounds());
    if (visible.isEmpty()) {
        return false;
    }
    View* hit = window->hitTest(visible.center());
    if (hit == nullptr) {
        return false;
    }
    // An inert view passes the touch to the view below it, which may be its own superview.
    const bool reached = hit->isDescendantOf(view) || view.isDescendantOf(*hit);
    // The answer is settled before delivery, as handlers may move views about. A view that covers
    // the spot gets the tap even though the answer is then false.
    deliverTap(*hit, window->convertPoint(visible.center(), hit));
    return reached;
}

bool tapText(View& root, std::string_view text) {
    View* found = findViewByText(root, text);
    return found != nullptr && tap(*found);
}

TapGestureRecognizer* doubleTapRecognizerFor(View& hit) {
    const auto doubled = [](const TapGestureRecognizer& item) {
        return takesTaps(item, 2);
    };
    for (View* up = &hit; up != nullptr; up = up->superview()) {
        if (auto* recognizer = findRecognizer<TapGestureRecognizer>(*up, doubled)) {
            return recognizer;
        }
    }
    return nullptr;
}

bool doubleTap(View& view) {
    if (!tap(view)) {
        return false;
    }
    // Searched after the first tap has run its handlers. Finding no double-tap recogniser does not
    // change the answer.
    if (auto* recognizer = doubleTapRecognizerFor(view)) {
        recognizer->fire(GestureState::Ended, recognizer->view()->bounds().center());
    }
    return true;
}

bool pinch(View& view, double scale) {
    for (View* up = &view; up != nullptr; up = up->superview()) {
        auto* scrollView = dynamic_cast<ScrollView*>(up);
        // A scroll view whose delegate names no view to zoom is passed over, so an outer one can
        // take the pinch.
        if (scrollView != nullptr && scrollView->delegate() != nullptr &&
            scrollView->delegate()->viewForZooming(*scrollView) != nullptr) {
            // The scale is relative: at zoom 2, a pinch of 0.5 asks for 1.
            scrollView->setZoomScale(scrollView->zoomScale() * scale);
            return true;
        }
    }
    return false;
}

bool longPress(View& view) {
    for (View* up = &view; up != nullptr; up = up->superview()) {
        if (auto* recognizer = findRecognizer<LongPressGestureRecognizer>(*up)) {
            const Point spot = up->bounds().center();
            recognizer->fire(GestureState::Began, spot);
            recognizer->fire(GestureState::Ended, spot);
            return true;
        }
    }
    return false;
}

bool swipe(View& view, SwipeDirection direction) {
    // No hit test here: the search starts at `view` itself, even if another view covers it.
    // swipeAt goes by what is on top.
    return swipeFrom(view, view.bounds().center(), direction);
}

bool swipeAt(Window& window, Point point, SwipeDirection direction) {
    View* hit = window.hitTest(point);
    return hit != nullptr && swipeFrom(*hit, window.convertPoint(point, hit), direction);
}

namespace {

// A finger never moves perfectly along one axis: what claims a pan goes by its main direction, the
// axis it moves most on (vertical when both are equal).
Point mainDirection(Point translation) {
    // (30, -12) becomes (30, 0); (20, 20) becomes (0, 20).
    return std::abs(translation.x) > std::abs(translation.y) ? Point{translation.x, 0}
                                                             : Point{0, translation.y};
}

}  // namespace

PanGestureRecognizer* panRecognizerFor(View& hit, Point translation) {
    const auto begins = [translation](const PanGestureRecognizer& recognizer) {
        return recognizer.shouldBegin(translation);
    };
    const Point mainMovement = mainDirection(translation);
    for (View* up = &hit; up != nullptr; up = up->superview()) {
        // A view's recogniser is asked before the view's own scrolling, and with the full
        // translation; only the scroll test uses the main direction. So a pan of (40, 5) over a
        // vertical list is tested as (40, 0), and the list doesn't claim it for those 5 points.
        if (auto* recognizer = findRecognizer<PanGestureRecognizer>(*up, begins)) {
            return recognizer;
        }
        // A vertical list lets a mostly sideways pan through to the recogniser around it.
        if (auto* scrollView = dynamic_cast<ScrollView*>(up);
            scrollView != nullptr && scrollView->movesWithFinger(mainMovement)) {
            return nullptr;
        }
    }
    return nullptr;
}

bool pan(View& view, Point translation) {
    return panFrom(view, view.bounds().center(), translation);
}

bool panAt(Window& window, Point from, Point translation) {
    View* hit = window.hitTest(from);
    return hit != nullptr && panFrom(*hit, window.convertPoint(from, hit), translation);
}

void scroll(ScrollView& scrollView, Point translation) {
    // The search includes the scroll view itself, so one that hears raw touches is told of its own
    // drag.
    TouchResponder* responder = touchResponderAbove(scrollView);
    if (responder != nullptr) {
        responder->touchesBegan();
        responder->touchesMoved();
    }
    scrollView.drag(translation);
    if (responder != nullptr) {
        responder->touchesEnded();
    }
}

ScrollView* scrollViewDraggedBy(View& start, Point translation) {
    ScrollView* nearest = nullptr;
    for (View* up = &start; up != nullptr; up = up->superview()) {
        auto* scrollView = dynamic_cast<ScrollView*>(up);
        if (scrollView == nullptr) {
            continue;
        }
        if (scrollView->movesWithFinger(translation)) {
            return scrollView;
        }
        // Remembers only the innermost scroll view, as the fallback when none on the way up moves
        // that way.
        if (nearest == nullptr) {
            nearest = scrollView;
        }
    }
    return nearest;
}

namespace {

// The finger's places from `from` to `to`, one point apart at most, `from` first.
std::vector<Point> fingerPath(Point from, Point to) {
    const double distance = std::hypot(to.x - from.x, to.y - from.y);
    // At least one step, so a finger that stays put doesn't divide by zero and the path always has
    // two points, which stroke relies on. A distance of 2.5 gives 3 steps and 4 points, about 0.83
    // apart.
    const int steps = std::max(1, static_cast<int>(std::ceil(distance)));
    std::vector<Point> path;
    for (int step = 0; step <= steps; ++step) {
        const double t = static_cast<double>(step) / steps;
        path.push_back({interpolate(from.x, to.x, t), interpolate(from.y, to.y, t)});
    }
    return path;
}

}  // namespace

View* fingerTracker(View& hit) {
    for (View* up = &hit; up != nullptr; up = up->superview()) {
        // Tested before TouchResponder, so a scroll view that also hears raw touches still ends
        // the search.
        if (dynamic_cast<ScrollView*>(up) != nullptr) {
            return nullptr;
        }
        if (dynamic_cast<TouchResponder*>(up) != nullptr) {
            return up;
        }
    }
    return nullptr;
}

StrokeResult stroke(Window& window, Point from, Point to) {
    View* hit = window.hitTest(from);
    if (hit == nullptr) {
        return {};
    }
    const auto keepAlive = hit->weak_from_this().lock();
    View* tracker = fingerTracker(*hit);
    ScrollView* scrollView = scrollViewDraggedBy(*hit, {to.x - from.x, to.y - from.y});
    // Null both without a scroll view and for one that has no policy; in either case a tracked
    // touch begins. A scroll view without a policy then always takes the movement over.
    auto* policy = dynamic_cast<ContentTouchPolicy*>(scrollView);
    const bool begins = tracker != nullptr &&
                        (scrollView == nullptr || policy == nullptr || policy->touchesShouldBegin(*hit));
    const bool scrolls = scrollView != nullptr &&
                         (!begins || policy == nullptr || policy->touchesShouldCancelInContentView(*hit));
    // Set only when the touch may begin, so every call to the responder below depends on it. The
    // view may thus follow the whole stroke, begin and be cancelled by scrolling, or hear nothing.
    auto* responder = begins ? dynamic_cast<TouchResponder*>(tracker) : nullptr;
    const std::vector<Point> path = fingerPath(from, to);
    const auto place = [&window, tracker](Point point, Point previous) {
        return TouchLocation{window.convertPoint(point, tracker), window.convertPoint(previous, tracker)};
    };
    if (responder != nullptr) {
        responder->touchBegan(place(path.front(), path.front()));
    }
    if (scrolls) {
        if (responder != nullptr) {
            // A touch that began must also finish: it is cancelled, not ended, before the scroll
            // view takes the whole movement in one drag.
            responder->touchesCancelled();
        }
        scrollView->drag({to.x - from.x, to.y - from.y});
        return {nullptr, scrollView};
    }
    if (responder == nullptr) {
        return {};
    }
    // Starts at 1 because the first place went out with touchBegan; each move carries the place
    // before it.
    for (std::size_t i = 1; i < path.size(); ++i) {
        responder->touchMoved(place(path[i], path[i - 1]));
    }
    // Lifts at the last place already reported, again with the one before it as the previous
    // place.
    responder->touchEnded(place(path.back(), path[path.size() - 2]));
    return {tracker, nullptr};
}

bool typeText(std::string_view text) {
    const auto& window = Application::shared().keyWindow();
    TextInput* input = window ? window->firstResponder() : nullptr;
    if (input == nullptr) {
        return false;
    }
    // Each character goes in as its own key press, so a delegate can refuse one and still let the
    // next in. All go to the input that had the focus at the start, and the answer is true even if
    // none was accepted.
    for (const std::string& character : utf8Characters(text)) {
        input->insertText(character);
    }
    return true;
}

}  // namespace vorn::platform
