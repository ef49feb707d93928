// The on-screen keyboard: it rises when an input of a window takes the focus while none had it, and
// goes when the focus ends. Screens hear it through the system's keyboard notifications (no object),
// whose user info carries the keyboard's end frame in window coordinates. Moving the focus from one
// input to another leaves the keyboard up and says nothing.
#pragma once

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Geometry.h"

namespace vorn::platform {

class Window;

inline constexpr const char* kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* kKeyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
// User info key: the keyboard's frame once it has moved, as [x, y, width, height].
inline constexpr const char* kKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";

inline constexpr double kKeyboardHeight = 216;

// Where the keyboard stands in `window`: along its bottom edge when shown, just below it when not.
Rect keyboardFrame(const Window& window, bool shown);
// The end frame a keyboard notification carries; an empty rectangle when it carries none.
Rect keyboardEndFrame(const Notification& notification);
// Posts the notifications of the keyboard rising (will change frame, will show, did show) or going
// (will change frame, will hide, did hide).
void announceKeyboard(const Window& window, bool shows);

}  // namespace vorn::platform
