/*
 * Tracks how the device is held separately from how the interface shows, and lets the front screen
 * decide whether the second follows the first. A turn records the device's way, posts the
 * notification, then asks the front screen. A change of front screen starts from the interface's
 * present way instead and moves it only when the new screen does not support it.
 */
#include "Platform/UI/Device.h"

#include "Platform/Foundation/NoDestructor.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"

namespace vorn::platform {

bool isLandscape(DeviceOrientation orientation) {
    return orientation == DeviceOrientation::LandscapeLeft ||
           orientation == DeviceOrientation::LandscapeRight;
}

std::optional<InterfaceOrientation> interfaceOrientationFor(DeviceOrientation orientation) {
    // A device turned to its left shows the interface turned to its right: the two enumerations share
    // their numbers for the four upright ways.
    switch (orientation) {
        // The cast holds only while both enumerations keep equal numbers for these four cases.
        case DeviceOrientation::Portrait:
        case DeviceOrientation::PortraitUpsideDown:
        case DeviceOrientation::LandscapeLeft:
        case DeviceOrientation::LandscapeRight:
            return static_cast<InterfaceOrientation>(orientation);
        case DeviceOrientation::Unknown:
        case DeviceOrientation::FaceUp:
        case DeviceOrientation::FaceDown:
            break;
    }
    return std::nullopt;
}

namespace {

// The mask's bit for an interface orientation is 1 shifted by its number.
bool maskShows(unsigned supported, InterfaceOrientation orientation) {
    // LandscapeLeft on the device is 3, so it is tested against bit 1 << 3, which is 8.
    return (supported & (1u << static_cast<unsigned>(orientation))) != 0;
}

}  // namespace

Device& Device::currentDevice() {
    static NoDestructor<Device> device;
    return device.get();
}

// Follows the chain of presented screens to its end, so with A presenting B and B presenting C the
// answer is C. The pointer is not owning; callers here use it at once.
ViewController* frontScreen() {
    const std::shared_ptr<Window>& window = Application::shared().keyWindow();
    ViewController* screen = window ? window->rootViewController().get() : nullptr;
    while (screen != nullptr && screen->presentedViewController()) {
        screen = screen->presentedViewController().get();
    }
    return screen;
}

bool Device::rotate(DeviceOrientation orientation) {
    orientation_ = orientation;
    // Posted before the front screen is looked up, so observers already read the new orientation,
    // and a screen they present or dismiss counts in the question below.
    NotificationCenter::defaultCenter().post(kDeviceOrientationDidChangeNotification);
    const ViewController* screen = frontScreen();
    // The screen is asked first, whatever the device's way: a screen may act on the turn itself.
    if (screen == nullptr || !screen->shouldAutorotate()) {
        return false;
    }
    const std::optional<InterfaceOrientation> upright = interfaceOrientationFor(orientation);
    // Held flat or in an unknown way, the interface stays as it was, although orientation_ has
    // already changed.
    if (!upright || !maskShows(screen->supportedInterfaceOrientations(), *upright)) {
        return false;
    }
    interfaceOrientation_ = *upright;
    return true;
}

void Device::frontScreenChanged() {
    const ViewController* screen = frontScreen();
    const unsigned supported = screen != nullptr ? screen->supportedInterfaceOrientations() : 0;
    // No screen gives a mask of 0, so past this point screen is not null.
    if (supported == 0 || maskShows(supported, interfaceOrientation_)) {
        return;
    }
    const std::optional<InterfaceOrientation> upright = interfaceOrientationFor(orientation_);
    if (upright && maskShows(supported, *upright)) {
        interfaceOrientation_ = *upright;
        return;
    }
    const InterfaceOrientation preferred = screen->preferredInterfaceOrientationForPresentation();
    if (maskShows(supported, preferred)) {
        interfaceOrientation_ = preferred;
        return;
    }
    // Reached when neither the held way nor the preferred one is in the mask; the first match in
    // this order wins. A mask of LandscapeLeft and PortraitUpsideDown gives LandscapeLeft.
    for (const InterfaceOrientation way :
         {InterfaceOrientation::Portrait, InterfaceOrientation::LandscapeRight,
          InterfaceOrientation::LandscapeLeft, InterfaceOrientation::PortraitUpsideDown}) {
        if (maskShows(supported, way)) {
            interfaceOrientation_ = way;
            return;
        }
    }
}

}  // namespace vorn::platform
