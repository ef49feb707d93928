/*
 * Tells which other application is in front and what a console command answers while it is. The
 * hold is read afresh from the payment, WeChat and QQ services on each call, and its texts all
 * start from the same sentence. An empty answer means the command is not stopped here.
 */
#include "apps/vornia/Runtime/OutsideHold.h"

#include <algorithm>
#include <array>

#include "Platform/Foundation/Strings.h"
#include "Platform/Sdk/AlipaySDK.h"
#include "Platform/Sdk/SocialShare.h"
#include "Platform/UI/Application.h"

namespace vorn::runtime {
namespace {

// The commands a finger or the keyboard plays on the screen.
bool isGesture(std::string_view command) {
    // The array's size must match the names listed: a larger one would leave empty entries, which
    // an empty command name would match.
    static constexpr std::array<std::string_view, 15> kGestures = {
        "tap",          "doubletap", "back", "type",  "delete", "backspace", "selectall", "return",
        "hidekeyboard", "scroll",    "drag", "swipe", "pinch",  "answer",    "date"};
    return std::ranges::find(kGestures, command) != kGestures.end();
}

// Needs exactly one argument, and its scheme is compared without regard to case. A hold with an
// empty scheme lets no URL through.
bool handsBack(const OutsideHold& hold, const ConsoleCommand& command) {
    return command.arguments.size() == 1 && !hold.handBackScheme.empty() &&
           platform::equalsIgnoringCase(platform::urlScheme(command.arguments[0]), hold.handBackScheme);
}

}  // namespace

std::string OutsideHold::inFront() const {
    return application + " is in front: it waits for " + answers;
}

std::string OutsideHold::refusal() const {
    return inFront() + "; nothing reached the application";
}

std::optional<std::string> OutsideHold::answerInstead(const ConsoleCommand& command) const {
    if (isGesture(command.name)) {
        return refusal();
    }
    if (command.name == "foreground") {
        return inFront() + "; the application stays behind it until it hands back";
    }
    if (command.name == "push") {
        return inFront() +
               "; the phone shows the push as a notification over it, and nothing reached "
               "the application";
    }
    if (command.name == "open-url" && !handsBack(*this, command)) {
        return inFront() + "; the URL did not reach the application: only a URL of " + handBackScheme +
               ":// hands the person back from there";
    }
    return std::nullopt;
}

std::optional<std::string> answerInTheBackground(const ConsoleCommand& command) {
    // Both conditions are needed: a command such as `foreground` must pass even in the background,
    // or there would be no way back.
    if (!isGesture(command.name) ||
        platform::Application::shared().state() != platform::ApplicationState::Background) {
        return std::nullopt;
    }
    return std::string(kInTheBackground) + "; nothing reached the application";
}

std::optional<OutsideHold> outsideHold() {
    // The order of these checks decides which hold is named when several are pending.
    if (const auto& payment = platform::AlipaySDK::defaultService().pendingPayment()) {
        return OutsideHold{"the payment application", "pay success|fail", payment->scheme};
    }
    if (const platform::WeChatApi& weChat = platform::WeChatApi::shared(); weChat.awaitsAnswer()) {
        return OutsideHold{"WeChat", "wechat ok|fail|cancel", weChat.registeredAppId().value_or("")};
    }
    if (const platform::QQApi& qq = platform::QQApi::shared(); qq.awaitsReturn()) {
        // QQ's scheme is "tencent" followed by the registered id, so an id of 123 gives
        // "tencent123".
        return OutsideHold{"QQ", "qq sent|cancel", "tencent" + qq.registeredAppId().value_or("")};
    }
    return std::nullopt;
}

}  // namespace vorn::runtime
