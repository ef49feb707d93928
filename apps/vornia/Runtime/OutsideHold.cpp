#include "apps/vornia/Runtime/OutsideHold.h"

#include "Platform/Sdk/AlipaySDK.h"
#include "Platform/Sdk/SocialShare.h"

namespace vorn::runtime {

std::string OutsideHold::inFront() const {
    return application + " is in front: it waits for " + answers;
}

std::string OutsideHold::refusal() const {
    return inFront() + "; nothing reached the application";
}

std::optional<OutsideHold> outsideHold() {
    if (platform::AlipaySDK::defaultService().pendingPayment()) {
        return OutsideHold{"the payment application", "pay success|fail"};
    }
    if (platform::WeChatApi::shared().awaitsAnswer()) {
        return OutsideHold{"WeChat", "wechat ok|fail|cancel"};
    }
    if (platform::QQApi::shared().awaitsReturn()) {
        return OutsideHold{"QQ", "qq sent|cancel"};
    }
    return std::nullopt;
}

}  // namespace vorn::runtime
