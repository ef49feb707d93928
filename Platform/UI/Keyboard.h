// The on-screen keyboard: it rises when an input of a window takes the focus while none had it, and
// goes when the focus ends or the focused input leaves the window. Screens hear it through the system's
// keyboard notifications (no object), whose user info carries the keyboard's end frame in window
// coordinates and its animation's duration. Moving the focus from one input to another leaves the
// keyboard up and says nothing. While it is up the window shows it along its bottom edge, with the
// focused input's accessory view (a "done" bar, say) just above it.
#pragma once

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/View.h"

namespace vorn::platform {

class Window;

inline constexpr const char* kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* kKeyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
inline constexpr const char* kKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
// User info key: the keyboard's frame once it has moved, as [x, y, width, height]; it takes in the
// accessory view standing on the keys, so its top is the highest point the keyboard covers.
inline constexpr const char* kKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";

// User info key: how long the keyboard takes to rise or go, in seconds.
inline constexpr const char* kKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";

inline constexpr double kKeyboardHeight = 216;
inline constexpr double kKeyboardAnimationSeconds = 0.25;

// The keyboard as the window shows it. It takes every touch inside its frame, as the keys do on the
// phone, so nothing beneath it is reached; headless, what its keys type comes from the console's `type`
// and a test's insertText.
class KeyboardView final : public View {
  public:
    KeyboardView();
    std::string_view kind() const override { return "Keyboard"; }
};

// Where the keyboard with an accessory `accessoryHeight` high stands in `window`: along its bottom edge
// when shown, just below it when not.
Rect keyboardFrame(const Window& window, bool shown, double accessoryHeight = 0);
// The end frame a keyboard notification carries; an empty rectangle when it carries none.
Rect keyboardEndFrame(const Notification& notification);
// The animation duration a keyboard notification carries; the keyboard's own when it carries none.
Duration keyboardAnimationDuration(const Notification& notification);
enum class KeyboardChange { Shows, Hides, Resizes };
// Posts the notifications of the keyboard rising (will change frame, will show, did show), going (will
// change frame, will hide, did hide) or changing its height while up, when the focus moves to an input
// with another accessory (will change frame, did change frame).
void announceKeyboard(KeyboardChange change, const Rect& endFrame);

}  // namespace vorn::platform
