// A view that hears the raw touches a finger makes on it (began, moved, ended, cancelled) besides
// whatever its recognisers and controls do with them. Touch delivery hands them to the first such view
// on the way up from the touched view.
#pragma once

namespace vorn::platform {

class TouchResponder {
  public:
    virtual ~TouchResponder() = default;
    virtual void touchesBegan() {}
    virtual void touchesMoved() {}
    virtual void touchesEnded() {}
    virtual void touchesCancelled() {}
};

}  // namespace vorn::platform
