/*
 * Takes the status and the refusal reason out of server replies, so that an empty or malformed
 * reply reads as status 0 and needs no separate check by the caller.
 */
#include "Classes/Screens/ServerReplies.h"

#include "Classes/Screens/ScreenAlerts.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::screens {

bool isFilledReply(const platform::Dictionary& reply) {
    return reply.is_object() && !reply.empty();
}

std::int64_t replyStatus(const platform::Dictionary& reply) {
    return isFilledReply(reply) ? platform::integerForKey(reply, "status") : 0;
}

std::optional<std::string> replyReason(const platform::Dictionary& reply) {
    const platform::Dictionary& reason = platform::valueForKey(reply, "reason");
    // The type test must come first, as `get_ref` throws on a value that is not a string.
    if (reason.is_string() && !platform::isBlank(reason.get_ref<const std::string&>())) {
        return reason.get<std::string>();
    }
    return std::nullopt;
}

std::string refusalText(const platform::Dictionary& reply, std::string_view fallbackKey) {
    return replyReason(reply).value_or(languageText(fallbackKey));
}

}  // namespace vorn::screens
