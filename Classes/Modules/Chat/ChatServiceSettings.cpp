/*
 * Turns the bundle's build settings and a host chosen by the caller into the stream settings of a
 * chat connection.
 */
#include "Classes/Modules/Chat/ChatServiceSettings.h"

#include "Platform/Foundation/Strings.h"

namespace vorn::chat {

platform::XmppStreamSettings chatServiceSettings(const platform::Bundle& bundle, const std::string& host) {
    platform::XmppStreamSettings settings;
    settings.host = host;
    settings.domain = bundle.setting(kChatDomainSetting);
    const auto port = platform::integerValueOfText(bundle.setting(kChatPortSetting));
    // The range is checked before the narrowing cast, which would turn 70000 into 4464; here
    // 70000, 0 and -1 all give 5222.
    settings.port = port > 0 && port <= 65535 ? static_cast<unsigned short>(port) : kDefaultChatPort;
    const std::string caFile = bundle.setting(kChatCAFileSetting);
    settings.caFile = caFile.empty() || caFile.front() == '/'
                          ? caFile
                          : platform::appendingPathComponent(bundle.bundlePath(), caFile);
    return settings;
}

}  // namespace vorn::chat
