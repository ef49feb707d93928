/*
 * Posts a message's text on the default notification center, as a string of its own rather than
 * the caller's view.
 */
#include "Platform/UI/PassingMessage.h"

#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::platform {

void announcePassingMessage(std::string_view text) {
    NotificationCenter::defaultCenter().post(kPassingMessageNotification, {},
                                             Dictionary{{"text", std::string(text)}});
}

}  // namespace vorn::platform
