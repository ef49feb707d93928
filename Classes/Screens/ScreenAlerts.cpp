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

}  // namespace vorn::screens
