// The language texts of the screens, and the plain alerts of the module screens: an empty title, a message
// and one confirming button, with no one listening for the answer.
#pragma once

#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/Net/HttpError.h"

namespace vorn::screens {

using vorn::languageText;

// What a delete the local database did not take is told.
inline constexpr const char* kDeleteFailedText = "删除失败";

// A message with the "CONFIRM_STRING" button.
void showMessageAlert(const std::string& message);
// "LOADING_ERROR_STRING": a load the screen could not make up for from its stored reply.
void showLoadErrorAlert();
// What to tell of a failed request that sent what a person typed: the server's 414 means the text is too
// long to go in a request's address, and says so, so the person shortens it; any other failure is
// `otherwise`, the screen's own words.
std::string requestFailureText(const platform::HttpError& error, std::string_view otherwise);
// The same for a form whose other failures read "SUBMIT_ERROR_STRING".
std::string submitFailureText(const platform::HttpError& error);

}  // namespace vorn::screens
