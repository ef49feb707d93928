#include <gtest/gtest.h>

#include "Classes/Shell/StartupHosts.h"

namespace vorn::shell {
namespace {

struct HostCase {
    const char* serverSetting;
    const char* chatSetting;
    const char* tomcatUrl;
    const char* serverHost;
    std::optional<std::string> storedServerHost;
    const char* chatHost;
    const char* base;
};

TEST(StartupHostsTest, SettlesServerAndChatHostsFromTheBuildSettings) {
    const HostCase cases[] = {
        // Not replaced: the description's host serves, "http://" and all; the base address loses it.
        {"XVORNIAX_SERVERIP", "chat.example.com", "http://shop.example.com", "http://shop.example.com",
         std::nullopt, "chat.example.com", "shop.example.com/Vornia"},
        // Replaced: the prefix goes from the host and from the stored record.
        {"http://api.example.com", "chat.example.com", "shop.example.com", "api.example.com",
         "api.example.com", "chat.example.com", "api.example.com/Vornia"},
        // A server in the local network picks the local chat host only while the chat setting is not
        // replaced.
        {"192.168.3.4:8080", "XVORNIAX_SERVERXMPPIP", "", "192.168.3.4:8080", "192.168.3.4:8080",
         "192.168.1.100", "192.168.3.4:8080/Vornia"},
        {"192.168.3.4", "chat.example.com", "", "192.168.3.4", "192.168.3.4", "chat.example.com",
         "192.168.3.4/Vornia"},
        // Its dot matches any character.
        {"XVORNIAX_SERVERIP", "XVORNIAX_SERVERXMPPIP", "192x168.example.com", "192x168.example.com",
         std::nullopt, "192.168.1.100", "192x168.example.com/Vornia"},
        {"XVORNIAX_SERVERIP", "XVORNIAX_SERVERXMPPIP", "10.192.16.8", "10.192.16.8", std::nullopt,
         "XVORNIAX_SERVERXMPPIP", "10.192.16.8/Vornia"},
        {"XVORNIAX_SERVERIP", "XVORNIAX_SERVERXMPPIP", "shop.example.com", "shop.example.com", std::nullopt,
         "XVORNIAX_SERVERXMPPIP", "shop.example.com/Vornia"},
    };
    for (const HostCase& c : cases) {
        SCOPED_TRACE(c.serverSetting + std::string(" / ") + c.tomcatUrl);
        const SettledHosts hosts = settleHosts(c.serverSetting, c.chatSetting, c.tomcatUrl);
        EXPECT_EQ(hosts.serverHost, c.serverHost);
        EXPECT_EQ(hosts.replacedServerHost, c.storedServerHost);
        EXPECT_EQ(hosts.chatHost, c.chatHost);
        EXPECT_EQ(baseAddress(hosts.serverHost), c.base);
    }
}

}  // namespace
}  // namespace vorn::shell
