// How the shell tells the modules that pushes and chat messages belong to by their module names. The
// message centre, user feedback and the chat are recognised in both spellings and in any case; the
// long-push list, and the chat and form modules that chat messages go to, only by their exact name.
#pragma once

#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::shell {

inline constexpr std::string_view kChatModule = "Online-Chat";
inline constexpr std::string_view kFormModule = "Flexi-Form";
inline constexpr std::string_view kLongPushModule = "LongPush";
inline constexpr std::string_view kMessageCenterScreen = "Message_CenterLayout1ViewController";
inline constexpr std::string_view kLongPushScreen = "LongPushLayout1ViewController";

inline bool isMessageCenterModule(std::string_view module) {
    return platform::equalsIgnoringCase(module, "Message-Center") ||
           platform::equalsIgnoringCase(module, "Message_Center");
}
inline bool isUserFeedbackModule(std::string_view module) {
    return platform::equalsIgnoringCase(module, "User-Feedback") ||
           platform::equalsIgnoringCase(module, "User_Feedback");
}
inline bool isChatModuleInEitherForm(std::string_view module) {
    return platform::equalsIgnoringCase(module, "Online-Chat") ||
           platform::equalsIgnoringCase(module, "Online_Chat");
}
inline bool isLongPushModule(std::string_view module) {
    return module == kLongPushModule;
}
// Chat messages and chat pushes go to these two modules only.
inline bool isChatOrFormModule(std::string_view module) {
    return module == kChatModule || module == kFormModule;
}

// The module name ("sysTabName") of the tab a push or chat message names; empty when none matches.
inline std::string moduleOfTab(const DataInfo* dataInfo, const std::string& tabId) {
    const auto info = dataInfo ? dataInfo->getTabNameByTabId(tabId) : std::nullopt;
    return info ? platform::stringForKey(*info, "sysTabName") : std::string();
}

}  // namespace vorn::shell
