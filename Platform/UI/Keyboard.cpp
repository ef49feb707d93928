/*
 * Works out where the keyboard stands in a window, and writes and reads the notifications that
 * tell screens about it. announceKeyboard packs the end frame and the duration into the user info,
 * and the two readers unpack them, so both sides must keep the order x, y, width, height.
 */
#include "Platform/UI/Keyboard.h"

#include "Platform/UI/Window.h"

namespace vorn::platform {

KeyboardView::KeyboardView() {
    setBackgroundColor(Color::rgba(0.82, 0.84, 0.86));
}

Rect keyboardFrame(const Window& window, bool shown, double accessoryHeight) {
    const Rect bounds = window.bounds();
    const double height = kKeyboardHeight + accessoryHeight;
    // With a 44 point accessory in a window 480 high, the height is 260 and the top 220 when
    // shown; hidden, the top is 480, just past the bottom edge.
    const double top = shown ? bounds.height() - height : bounds.height();
    return {0, top, bounds.width(), height};
}

Rect keyboardEndFrame(const Notification& notification) {
    const Dictionary& frame = valueForKey(notification.userInfo, kKeyboardFrameEndUserInfoKey);
    // Anything but an array of four gives the empty rectangle, so the indexing below stays in
    // range.
    if (!frame.is_array() || frame.size() != 4) {
        return {};
    }
    return {doubleValue(frame[0]), doubleValue(frame[1]), doubleValue(frame[2]), doubleValue(frame[3])};
}

Duration keyboardAnimationDuration(const Notification& notification) {
    const Dictionary& seconds = valueForKey(notification.userInfo, kKeyboardAnimationDurationUserInfoKey);
    return Duration(seconds.is_number() ? doubleValue(seconds) : kKeyboardAnimationSeconds);
}

void announceKeyboard(KeyboardChange change, const Rect& endFrame) {
    const Dictionary info = {
        {kKeyboardFrameEndUserInfoKey, {endFrame.x(), endFrame.y(), endFrame.width(), endFrame.height()}},
        {kKeyboardAnimationDurationUserInfoKey, kKeyboardAnimationSeconds}};
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Goes out first for every kind of change; the will and did notifications then follow back to
    // back, without waiting for the animation's duration.
    center.post(kKeyboardWillChangeFrameNotification, {}, info);
    switch (change) {
        case KeyboardChange::Shows:
            center.post(kKeyboardWillShowNotification, {}, info);
            center.post(kKeyboardDidShowNotification, {}, info);
            break;
        case KeyboardChange::Hides:
            center.post(kKeyboardWillHideNotification, {}, info);
            center.post(kKeyboardDidHideNotification, {}, info);
            break;
        case KeyboardChange::Resizes:
            center.post(kKeyboardDidChangeFrameNotification, {}, info);
            break;
    }
}

}  // namespace vorn::platform
