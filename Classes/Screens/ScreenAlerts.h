// The language texts of the screens, and the plain alerts of the module screens: an empty title, a message
// and one confirming button, with no one listening for the answer.
#pragma once

#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"

namespace vorn::screens {

using vorn::languageText;

// A message with the "CONFIRM_STRING" button.
void showMessageAlert(const std::string& message);
// "LOADING_ERROR_STRING": a load the screen could not make up for from its stored reply.
void showLoadErrorAlert();

}  // namespace vorn::screens
