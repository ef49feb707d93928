/*
 * Finds an application in the fixed table and reads or sets whether it is installed, keeping no
 * state of its own: both go through the shared application object.
 */
#include "Platform/UI/OutsideApplications.h"

#include <algorithm>

#include "Platform/UI/Application.h"

namespace vorn::platform {

// Names must match exactly. The pointer leads into the constant table, so it never expires.
const OutsideApplication* findOutsideApplication(std::string_view name) {
    const auto found = std::ranges::find(kOutsideApplications, name, &OutsideApplication::name);
    return found == kOutsideApplications.end() ? nullptr : &*found;
}

std::string schemeUrl(std::string_view scheme) {
    return std::string(scheme) + "://";
}

bool isInstalled(const OutsideApplication& application) {
    return Application::shared().canOpenURL(schemeUrl(application.scheme));
}

void setInstalled(const OutsideApplication& application, bool installed) {
    Application::shared().setSchemeOpenable(application.scheme, installed);
}

}  // namespace vorn::platform
