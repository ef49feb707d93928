/*
 * Resolves host settings of the main bundle, exchanging the server literal for the address held in
 * the shared screen context.
 */
#include "Classes/Screens/ServerHostSetting.h"

#include "Classes/Screens/ScreenContext.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::screens {

std::string applicationServerHost() {
    const auto& dataInfo = ScreenContext::shared().dataInfo();
    return dataInfo ? platform::replaceAll(textOrEmpty(dataInfo->tomcatUrl), "http://", "") : std::string();
}

std::string hostOfSetting(std::string_view setting) {
    const std::string host = platform::Bundle::mainBundle().setting(setting);
    return host == kServerHostLiteral ? applicationServerHost() : host;
}

}  // namespace vorn::screens
