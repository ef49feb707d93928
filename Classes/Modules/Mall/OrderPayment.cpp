/*
 * Decides what a saved order asks to be paid and hands it to the payment client. amountToPay()
 * yields either cents or the message that refuses the order; pay() checks nothing itself, so its
 * total has to come from there. The trade number lives in the OrderPayment from the first pay()
 * until outcomeArrived().
 */
#include "Classes/Modules/Mall/OrderPayment.h"

#include <chrono>

#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Config/ConfigText.h"
#include "Classes/Vornia_Foundation/Storage/Records/ServerNumbers.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::mall {
namespace {

// A total below zero, or none at all, is no amount that can be paid.
constexpr const char* kWrongTotalMessage = "订单金额有误,无法支付";

// The seconds set a trade made after an outcome apart from the order's earlier one. Without a
// project the middle part is empty, as in "A1__1700000000".
std::string newTradeNumber(const std::string& orderNo) {
    const auto& project = screens::ScreenContext::shared().projectInfo();
    const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                     platform::RunLoop::main().clock().wallNow().time_since_epoch())
                                     .count();
    return platform::format("%@_%@_%@", orderNo, project ? textOrEmpty(project->projectID) : std::string(),
                            std::to_string(seconds));
}

}  // namespace

std::variant<Cents, std::string> amountToPay(const platform::Dictionary& order) {
    // The items come before the total, so an item not for sale refuses the order by name even when
    // the total looks payable.
    for (const platform::Dictionary& item : platform::arrayForKey(order, "productOrderVOList")) {
        if (notForSale(numberForKey(item, "price"))) {
            return notForSaleMessage(platform::stringForKey(item, "productName"));
        }
    }
    const double sent = numberForKey(order, "totalMoney");
    // Tested before the conversion, because afterwards a missing total and one too large would
    // both be no amount and get the over-limit message.
    if (!isGivenNumber(sent)) {
        return std::string(kWrongTotalMessage);
    }
    const BoundedCents total = withinLargestOrder(centsOf(sent));
    if (!total) {
        return overLimitMessage();
    }
    // A total of exactly zero passes and is returned as 0 cents.
    if (*total < 0) {
        return std::string(kWrongTotalMessage);
    }
    return *total;
}

void OrderPayment::pay(const std::shared_ptr<VornAlipayClientDelegate>& payer, const std::string& orderNo,
                       const std::string& title, Cents total) {
    // The number is kept per object and not per order number, so one OrderPayment serves a single
    // order until its outcome arrives.
    if (!pendingTradeNo_) {
        pendingTradeNo_ = newTradeNumber(orderNo);
    }
    VornAlipayClient& client = VornAlipayClient::defaultClient();
    // Set before the hand-over, so that the payer is in place when the outcome comes.
    client.setClientDelegate(payer);
    // The notification address is the client's own configured one.
    client.payOrder({{"orderNo", *pendingTradeNo_},
                     {"orderTitle", title},
                     {"orderDesc", title},
                     {"orderPrice", moneyText(total)},
                     {"notifyURL", ""}});
}

}  // namespace vorn::mall
