/*
 * Creates the one shared message state on first use and restores its starting values on reset.
 */
#include "Platform/Device/TextMessages.h"

namespace vorn::platform {

TextMessages& TextMessages::shared() {
    static TextMessages messages;
    return messages;
}

void TextMessages::reset() {
    canSendText_ = true;
    composed_.clear();
}

}  // namespace vorn::platform
