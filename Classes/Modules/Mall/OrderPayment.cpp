#include "Classes/Modules/Mall/OrderPayment.h"

#include <chrono>

#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Config/ConfigText.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::mall {
namespace {

std::string newTradeNumber(const std::string& orderNo) {
    const auto& project = screens::ScreenContext::shared().projectInfo();
    const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                     platform::RunLoop::main().clock().wallNow().time_since_epoch())
                                     .count();
    return platform::format("%@_%@_%@", orderNo, project ? textOrEmpty(project->projectID) : std::string(),
                            std::to_string(seconds));
}

}  // namespace

void OrderPayment::pay(const std::shared_ptr<VornAlipayClientDelegate>& payer, const std::string& orderNo,
                       const std::string& title, Cents total) {
    if (!pendingTradeNo_) {
        pendingTradeNo_ = newTradeNumber(orderNo);
    }
    VornAlipayClient& client = VornAlipayClient::defaultClient();
    client.setClientDelegate(payer);
    // The notification address is the client's own configured one.
    client.payOrder({{"orderNo", *pendingTradeNo_},
                     {"orderTitle", title},
                     {"orderDesc", title},
                     {"orderPrice", moneyText(total)},
                     {"notifyURL", ""}});
}

}  // namespace vorn::mall
