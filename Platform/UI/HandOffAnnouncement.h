// A screen that hands the person over to the system or another service (a composer, the picture picker,
// a service's login page) is announced as it comes, so that whoever reads the screen from outside (the
// console) can say at once what the screen waits for, even when it comes later than the tap that asked
// for it.
#pragma once

namespace vorn::platform {

class ViewController;

// Posted with the screen (a ViewController*) as the notification's object, as it is about to show.
inline constexpr const char* kHandOffScreenShownNotification = "VornHandOffScreenShownNotification";

void announceHandOffScreen(ViewController& screen);

}  // namespace vorn::platform
