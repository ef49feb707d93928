// Where the application's server and chat service are: the build settings an application builder
// replaces ("XVORNIAX_SERVERIP", "XVORNIAX_SERVERXMPPIP"), or, while they are not replaced, the project
// description's server host.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn::shell {

inline constexpr std::string_view kServerHostSetting = "XVORNIAX_SERVERIP";
inline constexpr std::string_view kChatHostSetting = "XVORNIAX_SERVERXMPPIP";
// The chat host of the local test network, taken while the chat setting is not replaced and the server
// lies in that network.
inline constexpr std::string_view kLocalNetworkChatHost = "192.168.1.100";

struct SettledHosts {
    std::string serverHost;
    // The server host to store in the configuration record; none keeps the description's own.
    std::optional<std::string> replacedServerHost;
    std::string chatHost;
};

// A setting counts as not replaced while it still reads its own name (or is missing).
bool isReplaced(std::string_view settingValue, std::string_view settingName);

SettledHosts settleHosts(std::string_view serverSetting, std::string_view chatSetting,
                         std::string_view descriptionServerHost);

// The base address of every request: the server host without "http://", then "/Vornia".
std::string baseAddress(std::string_view serverHost);

}  // namespace vorn::shell
