/*
 * Shows one-button alerts and chooses the wording for failed requests; the failure functions only
 * return text, leaving its display to the caller.
 */
#include "Classes/Screens/ScreenAlerts.h"

#include <memory>

#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/UI/AlertView.h"

namespace vorn::screens {

void showMessageAlert(const std::string& message) {
    std::make_shared<platform::AlertView>("", message, nullptr, languageText("CONFIRM_STRING"))->show();
}

void showLoadErrorAlert() {
    showMessageAlert(languageText("LOADING_ERROR_STRING"));
}

std::string requestFailureText(const platform::HttpError& error, std::string_view otherwise) {
    constexpr long kUriTooLong = 414;
    // The domain is checked too, because a 414 from another error domain is not an HTTP status and
    // gets the caller's wording.
    if (error.domain == platform::HttpErrorDomain::HttpStatus && error.code == kUriTooLong) {
        return "内容太长，请删减后再试";
    }
    return std::string(otherwise);
}

std::string submitFailureText(const platform::HttpError& error) {
    return requestFailureText(error, languageText("SUBMIT_ERROR_STRING"));
}

}  // namespace vorn::screens
