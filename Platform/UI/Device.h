// The device as the screens see it: which way up it is held. The runtime and the tests turn it; the
// screen on top of the key window is then asked whether the interface turns with it, as the system asks.
#pragma once

#include <string>

namespace vorn::platform {

class ViewController;

enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6
};

inline constexpr const char* kDeviceOrientationDidChangeNotification =
    "UIDeviceOrientationDidChangeNotification";

bool isLandscape(DeviceOrientation orientation);

class Device {
  public:
    static Device& currentDevice();

    DeviceOrientation orientation() const { return orientation_; }
    // The device turns: the orientation changes, the change is posted, and the screen in front (the
    // last one presented over the key window's root, or the root) is asked `shouldAutorotate`.
    // Answers that answer.
    bool rotate(DeviceOrientation orientation);
    // Held upright again (tests).
    void reset() { orientation_ = DeviceOrientation::Portrait; }

  private:
    DeviceOrientation orientation_ = DeviceOrientation::Portrait;
};

// The screen in front of the key window: the last one presented over its root, or the root; none
// without a key window.
ViewController* frontScreen();

}  // namespace vorn::platform
