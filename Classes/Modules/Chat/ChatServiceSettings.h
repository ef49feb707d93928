// Where the chat service is and how it is trusted. The chat host comes from the configuration record;
// the domain, port and CA file are build settings of the bundle's Settings.plist.
#pragma once

#include <string>

#include "Platform/Chat/StropheSession.h"
#include "Platform/Foundation/Bundle.h"

namespace vorn::chat {

inline constexpr const char* kChatDomainSetting = "ChatDomain";
inline constexpr const char* kChatPortSetting = "ChatPort";
inline constexpr const char* kChatCAFileSetting = "ChatCAFile";  // absolute, or relative to the bundle
inline constexpr unsigned short kDefaultChatPort = 5222;

// The stream settings for `host` from the build settings of `bundle`.
platform::XmppStreamSettings chatServiceSettings(const platform::Bundle& bundle, const std::string& host);

}  // namespace vorn::chat
