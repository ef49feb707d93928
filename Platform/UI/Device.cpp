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

Device& Device::currentDevice() {
    static NoDestructor<Device> device;
    return device.get();
}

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
    NotificationCenter::defaultCenter().post(kDeviceOrientationDidChangeNotification);
    const ViewController* screen = frontScreen();
    // The screen is asked first, whatever the device's way: a screen may act on the turn itself.
    if (screen == nullptr || !screen->shouldAutorotate()) {
        return false;
    }
    const std::optional<InterfaceOrientation> upright = interfaceOrientationFor(orientation);
    // The mask's bit for an interface orientation is 1 shifted by its number.
    if (!upright ||
        (screen->supportedInterfaceOrientations() & (1u << static_cast<unsigned>(*upright))) == 0) {
        return false;
    }
    interfaceOrientation_ = *upright;
    return true;
}

}  // namespace vorn::platform
