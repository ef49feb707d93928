/*
 * Turns a server value into an address and hands it to the system only when its scheme is http or
 * https. Opening starts from the same completed address that outsideLinkAddress gives.
 */
#include "Classes/Modules/Home/OutsideLink.h"

#include "Classes/Widgets/PictureAddress.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Application.h"

namespace vorn::home {

std::optional<std::string> outsideLinkAddress(const platform::Dictionary& link) {
    if (!link.is_string() && !link.is_number()) {
        return std::nullopt;
    }
    // Links follow the same completion rule as picture addresses.
    std::string address = networkImageAddress(platform::stringValue(link));
    if (address.empty()) {
        return std::nullopt;
    }
    return address;
}

bool openOutsideLink(const platform::Dictionary& link) {
    const std::optional<std::string> address = outsideLinkAddress(link);
    if (!address) {
        return false;
    }
    const std::string scheme = platform::urlScheme(*address);
    if (scheme != "http" && scheme != "https") {
        platform::logFormat("Home: a link of scheme \"%@\" is not opened", scheme);
        return false;
    }
    platform::Application& application = platform::Application::shared();
    return application.canOpenURL(*address) && application.openURL(*address);
}

}  // namespace vorn::home
