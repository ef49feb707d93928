// Paying a saved order through the payment client. The trade number ("<order number>_<project id>_<seconds
// since 1970>") is made at the first hand-over and handed over again on every later tap until an outcome
// arrives, so one order is never two trades that could both be paid.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "Classes/Modules/Mall/Money.h"
#include "Classes/Modules/Mall/VornAlipayClient.h"

namespace vorn::mall {

// What a saved order (the server's record: "totalMoney", its items in "productOrderVOList") asks to be
// paid, or the message that refuses it: an item not for sale (priced below zero or not at all), a total
// below zero or that is no number, or one past the largest order or endless.
std::variant<Cents, std::string> amountToPay(const platform::Dictionary& order);

class OrderPayment {
  public:
    // `payer` hears the outcome; the title is the product names joined by ",".
    void pay(const std::shared_ptr<VornAlipayClientDelegate>& payer, const std::string& orderNo,
             const std::string& title, Cents total);
    // An outcome arrived: the next tap is a new trade.
    void outcomeArrived() { pendingTradeNo_.reset(); }
    const std::optional<std::string>& pendingTradeNo() const { return pendingTradeNo_; }

  private:
    std::optional<std::string> pendingTradeNo_;
};

}  // namespace vorn::mall
