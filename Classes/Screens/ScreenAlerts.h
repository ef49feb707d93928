// The language texts of the screens, and the plain alerts of the module screens: an empty title, a message
// and one confirming button, with no one listening for the answer.
#pragma once

#include <string>
#include <string_view>

namespace vorn::screens {

// The language text of `key` in the current language; the empty text for a key the table lacks.
std::string languageText(std::string_view key);

// A message with the "CONFIRM_STRING" button.
void showMessageAlert(const std::string& message);
// "LOADING_ERROR_STRING": a load the screen could not make up for from its stored reply.
void showLoadErrorAlert();

}  // namespace vorn::screens
