#include "Classes/Shell/StartupHosts.h"

#include "Platform/Foundation/Strings.h"

namespace vorn::shell {

bool isReplaced(std::string_view settingValue, std::string_view settingName) {
    return !settingValue.empty() && settingValue != settingName;
}

SettledHosts settleHosts(std::string_view serverSetting, std::string_view chatSetting,
                         std::string_view descriptionServerHost) {
    SettledHosts hosts;
    if (isReplaced(serverSetting, kServerHostSetting)) {
        hosts.serverHost = platform::replaceAll(serverSetting, "http://", "");
        hosts.replacedServerHost = hosts.serverHost;
    } else {
        hosts.serverHost = std::string(descriptionServerHost);
    }
    const bool localNetwork = platform::regexFind(hosts.serverHost, "192.168");
    hosts.chatHost = !isReplaced(chatSetting, kChatHostSetting) && localNetwork
                         ? std::string(kLocalNetworkChatHost)
                         : std::string(chatSetting);
    return hosts;
}

std::string baseAddress(std::string_view serverHost) {
    return platform::format("%@/Vornia", platform::replaceAll(serverHost, "http://", ""));
}

}  // namespace vorn::shell
