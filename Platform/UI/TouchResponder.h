// A view that hears the raw touches a finger makes on it (began, moved, ended, cancelled) besides
// whatever its recognisers and controls do with them. Touch delivery hands them to the first such view
// on the way up from the touched view; a stroke of the finger (Touch.h) also tells where the finger is.
#pragma once

#include "Platform/UI/Geometry.h"

namespace vorn::platform {

class View;

// Where the finger is, in the coordinates of the view that hears it, and where it was at the report
// before.
struct TouchLocation {
    Point location;
    Point previousLocation;
};

class TouchResponder {
  public:
    virtual ~TouchResponder() = default;
    virtual void touchesBegan() {}
    virtual void touchesMoved() {}
    virtual void touchesEnded() {}
    virtual void touchesCancelled() {}
    // The same touches with the finger's place; a view that does not follow the finger hears them as above.
    virtual void touchBegan(const TouchLocation& /*touch*/) { touchesBegan(); }
    virtual void touchMoved(const TouchLocation& /*touch*/) { touchesMoved(); }
    virtual void touchEnded(const TouchLocation& /*touch*/) { touchesEnded(); }
};

// A scroll view's say over touches on its content: whether a touch on a content view reaches that view at
// all, and whether moving the finger turns the touch into scrolling (cancelling it for the content view).
// A scroll view without one lets every touch begin and scrolls as soon as the finger moves.
class ContentTouchPolicy {
  public:
    virtual ~ContentTouchPolicy() = default;
    virtual bool touchesShouldBegin(View& contentView) = 0;
    virtual bool touchesShouldCancelInContentView(View& contentView) = 0;
};

}  // namespace vorn::platform
