#include "Platform/UI/Keyboard.h"

#include "Platform/UI/Window.h"

namespace vorn::platform {

Rect keyboardFrame(const Window& window, bool shown) {
    const Rect bounds = window.bounds();
    const double top = shown ? bounds.height() - kKeyboardHeight : bounds.height();
    return {0, top, bounds.width(), kKeyboardHeight};
}

Rect keyboardEndFrame(const Notification& notification) {
    const Dictionary& frame = valueForKey(notification.userInfo, kKeyboardFrameEndUserInfoKey);
    if (!frame.is_array() || frame.size() != 4) {
        return {};
    }
    return {doubleValue(frame[0]), doubleValue(frame[1]), doubleValue(frame[2]), doubleValue(frame[3])};
}

void announceKeyboard(const Window& window, bool shows) {
    const Rect end = keyboardFrame(window, shows);
    const Dictionary info = {{kKeyboardFrameEndUserInfoKey, {end.x(), end.y(), end.width(), end.height()}}};
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(kKeyboardWillChangeFrameNotification, {}, info);
    center.post(shows ? kKeyboardWillShowNotification : kKeyboardWillHideNotification, {}, info);
    center.post(shows ? kKeyboardDidShowNotification : kKeyboardDidHideNotification, {}, info);
}

}  // namespace vorn::platform
