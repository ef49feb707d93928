#include "Classes/Shell/StartupHosts.h"

#include <string_view>

#include "Platform/Foundation/Strings.h"

namespace vorn::shell {
namespace {

// Whether the address holds "192", any one character, then "168", as the pattern "192.168" finds it
// (a local network's server). Looked for by hand: the regular-expression engine's first use costs more
// than the rest of the start's settings.
bool looksLikeLocalNetwork(std::string_view address) {
    constexpr std::size_t kLength = 7;
    for (std::size_t at = 0; at + kLength <= address.size(); ++at) {
        const std::string_view piece = address.substr(at, kLength);
        if (piece.starts_with("192") && piece[3] != '\n' && piece.ends_with("168")) {
            return true;
        }
    }
    return false;
}

}  // namespace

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
    const bool localNetwork = looksLikeLocalNetwork(hosts.serverHost);
    hosts.chatHost = !isReplaced(chatSetting, kChatHostSetting) && localNetwork
                         ? std::string(kLocalNetworkChatHost)
                         : std::string(chatSetting);
    return hosts;
}

std::string baseAddress(std::string_view serverHost) {
    return platform::format("%@/Vornia", platform::replaceAll(serverHost, "http://", ""));
}

}  // namespace vorn::shell
