// A dialog a screen builds of its own views and lays over the whole window in place of an alert (a
// prize-claim form, say). The view that is one says so by deriving from this, so that what reads the
// screen (the console's `alert`) can name it as it names an alert.
#pragma once

namespace vorn::platform {

class OverlayDialog {
  public:
    virtual ~OverlayDialog() = default;
};

}  // namespace vorn::platform
