// Alerts, action sheets and dialogs are announced as they are put on the window, so that whoever reads
// the screen from outside (the console) can name each one as it comes: one a reply, a timer or another
// application's answer raises as well as one a tap raises, and one that is gone before anyone looks.
#pragma once

namespace vorn::platform {

class View;

// Posted with the view that now shows (a View*) as the notification's object, once it is on the window
// with its texts and buttons.
inline constexpr const char* kAlertShownNotification = "VornAlertShownNotification";

void announceAlertShown(View& alert);

}  // namespace vorn::platform
