// Touch delivery, as a person's finger would do it: a tap lands on whatever is on top at that point
// of the window (hit testing skips hidden, transparent and non-interactive views) and goes to the
// first control, single-tap recogniser or table cell on the way up from there. Swipes, pans and
// scrolls go to recognisers and scroll views; typing goes to the key window's first responder. The
// first view on the way up that hears raw touches (TouchResponder.h) hears a tap begin and end, and a
// drag begin, move and end.
#pragma once

#include <string_view>

#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/View.h"

namespace vorn::platform {

class ScrollView;
class Window;

// Taps the middle of the view's visible part. Answers whether the touch reached the view, one of
// its subviews or, through an inert view, one of its superviews; when something else covers the
// spot, that takes the tap instead.
bool tap(View& view);
// What takes a tap that hits `hit`: the first text input, control, view with a single-tap recogniser or
// table cell on the way up; none when the tap goes nowhere.
View* tapReceiver(View& hit);
// The view that hears the raw touches of a finger on `hit` (TouchResponder.h): the first on the way up that
// hears them; none when there is none.
View* rawTouchHearer(View& hit);
// Taps a point of the window; answers whether anything took the touch.
bool tapAt(Window& window, Point point);
// Taps the front-most visible view below `root` showing exactly `text`; false when there is none.
bool tapText(View& root, std::string_view text);

// A double tap: the view's single taps are delivered for the first tap, then the first recogniser of
// two taps on the way up hears the double tap. Answers whether the first tap reached the view.
bool doubleTap(View& view);
// The recogniser a double tap on `hit` reaches: the first of two taps on the way up; none when there is none.
TapGestureRecognizer* doubleTapRecognizerFor(View& hit);
// Two fingers spread (scale above 1) or pinch (below 1) on the nearest zooming scroll view on the way
// up; false when there is none.
bool pinch(View& view, double scale);

// A finger held on the view, then lifted: the first long-press recogniser on the way up hears it
// begin and end; false when there is none.
bool longPress(View& view);
// A swipe on the view, recognised by the first swipe recogniser of that direction on the way up; without
// one, a swipe is a quick pan that way, which the pan recogniser a pan would reach hears (panRecognizerFor).
// Else it moves what a drag that way moves: a view that follows the finger is stroked, and the nearest
// scroll view that moves that way is flicked (it coasts on; a paging one turns one page).
bool swipe(View& view, SwipeDirection direction);
// A swipe from a point of the window.
bool swipeAt(Window& window, Point point, SwipeDirection direction);
// A pan by `translation`: the first pan recogniser on the way up that begins for it hears it began,
// changed and ended, unless a scroll view below it moves that way; without one the scroll view that moves
// that way is dragged (scrollViewDraggedBy).
bool pan(View& view, Point translation);
// A pan from a point of the window, the recogniser hearing where the finger lands.
bool panAt(Window& window, Point from, Point translation);
// The pan recogniser a pan by `translation` from `hit` reaches; none when a scroll view that can follow
// the pan's main direction (the axis it moves most on) takes the finger first, or when no recogniser on
// the way up begins for it.
PanGestureRecognizer* panRecognizerFor(View& hit, Point translation);
// A drag of the scroll view's content by `translation` (finger movement).
void scroll(ScrollView& scrollView, Point translation);
// The scroll view a finger moving by `translation` from `start` (the touched view, or a scroll view)
// drags, as nested scrolling does: the nearest scroll view on the way up that moves that way
// (ScrollView::movesWithFinger), else the nearest one, which takes the finger without moving far; none
// when no scroll view holds `start`.
ScrollView* scrollViewDraggedBy(View& start, Point translation);

// What a stroke of the finger reached: the view that followed the finger (a view hearing raw touches that
// is not a scroll view), or the scroll view it dragged instead; neither when nothing took it.
struct StrokeResult {
    View* tracker = nullptr;
    ScrollView* scrolled = nullptr;
};
// A finger lands on the window at `from`, moves to `to` in steps of at most one point and lifts. The
// first view on the way up from the touched view that hears raw touches follows it with the finger's
// places, unless a scroll view holding it lets the touch not begin or turns the movement into scrolling
// (ContentTouchPolicy); then the scroll view that moves that way is dragged (scrollViewDraggedBy).
StrokeResult stroke(Window& window, Point from, Point to);
// The view that follows a finger landing on `hit`: the first on the way up that hears raw touches, unless a
// scroll view comes first (a scroll view hears them while it scrolls); none when there is no such view.
View* fingerTracker(View& hit);

// Typing into the key window's first responder; false when no input has the focus.
bool typeText(std::string_view text);

}  // namespace vorn::platform
