// A dialog a screen builds of its own views and lays over the whole window in place of an alert (a
// prize-claim form, say). The view that is one says so by deriving from this, so that what reads the
// screen (the console's `alert` and `answer`) can name it and press its buttons as it does an alert's.
// It announces itself as it is put on the window (AlertAnnouncement.h), as an alert does.
#pragma once

#include <vector>

namespace vorn::platform {

class Button;

class OverlayDialog {
  public:
    virtual ~OverlayDialog() = default;

    // Its buttons in the order they are numbered, as an alert's are: the first is button 0.
    virtual std::vector<Button*> dialogButtons() = 0;
};

}  // namespace vorn::platform
