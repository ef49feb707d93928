// Messages that go by themselves (a progress overlay's success or error mark with its text, a short
// notice) are announced as they show, so that whoever reads the screen from outside (the console) can
// tell them even when they are gone before anyone looks.
#pragma once

#include <string_view>

namespace vorn::platform {

// Posted with the message in the user info's "text".
inline constexpr const char* kPassingMessageNotification = "VornPassingMessageNotification";

void announcePassingMessage(std::string_view text);

}  // namespace vorn::platform
