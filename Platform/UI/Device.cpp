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
    ViewController* screen = frontScreen();
    return screen != nullptr && screen->shouldAutorotate();
}

}  // namespace vorn::platform
