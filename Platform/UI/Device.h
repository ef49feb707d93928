// The device as the screens see it: which way up it is held, and which way up the interface shows. The
// runtime and the tests turn it; the screen on top of the key window then decides, as the system asks it,
// whether the interface turns with it.
#pragma once

#include <optional>
#include <string>

#include "Platform/UI/ViewController.h"

namespace vorn::platform {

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
// The interface orientation that shows upright on a device held so; none when it is held flat or the
// way is unknown, which turns no interface.
std::optional<InterfaceOrientation> interfaceOrientationFor(DeviceOrientation orientation);

class Device {
  public:
    static Device& currentDevice();

    DeviceOrientation orientation() const { return orientation_; }
    InterfaceOrientation interfaceOrientation() const { return interfaceOrientation_; }
    // The device turns: the orientation changes, the change is posted, and the screen in front (the
    // last one presented over the key window's root, or the root) is asked `shouldAutorotate`; the
    // interface turns with the device when it answers yes and supports the new orientation. Answers
    // whether the interface follows the device.
    bool rotate(DeviceOrientation orientation);
    // The screen in front changed (a presentation came or went). An interface turned a way the new front
    // screen does not show in turns to one it shows: the way the device is held when it can, else the way
    // the screen prefers. The device stays as it is held.
    void frontScreenChanged();
    // Held upright again, the interface too (tests).
    void reset() {
        orientation_ = DeviceOrientation::Portrait;
        interfaceOrientation_ = InterfaceOrientation::Portrait;
    }

  private:
    DeviceOrientation orientation_ = DeviceOrientation::Portrait;
    InterfaceOrientation interfaceOrientation_ = InterfaceOrientation::Portrait;
};

// The screen in front of the key window: the last one presented over its root, or the root; none
// without a key window.
ViewController* frontScreen();

}  // namespace vorn::platform
