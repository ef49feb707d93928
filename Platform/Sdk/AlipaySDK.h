// The payment service's SDK. `payOrder` hands a signed order string to the payment application, which
// takes over; the payment application answers later, either through the callback or by opening the
// application with a result address whose host is "safepay". The runtime and the tests play the payment
// application through `pendingPayment`, `answerPendingPayment` (or `finishPendingPayment`) and
// `resultUrl`.
//
// A result record is a dictionary with "resultStatus" (the status code as text, "9000" for paid),
// "result" (the provider's signed result text) and "memo". A result address carries it as
// "<scheme>://safepay/?" followed by the percent-escaped JSON {"memo": {"ResultStatus", "result",
// "memo"}, "requestType": "safepay"}.
//
// A payment handed to the payment application is announced, so that the console can say that the
// payment application now waits for the payer's answer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Foundation/Value.h"

namespace vorn::platform {

// Posted when the payment application takes over a payment: the user info's "subject" and "total" are
// the order's subject and total fee as the order string holds them, unescaped.
inline constexpr const char* kPaymentHandedOverNotification = "VornPaymentHandedOverNotification";

class AlipaySDK {
  public:
    using CompletionBlock = std::function<void(const Dictionary& result)>;

    struct PendingPayment {
        std::string orderString;
        std::string scheme;  // by which the payment application returns to the application
    };
    // What the payment service posts to the merchant's notification address once a trade is paid, the
    // way the merchant's server learns of it: the address (without scheme) and the form's fields
    // "out_trade_no", "trade_status" ("TRADE_SUCCESS") and "total_fee".
    struct PaymentNotice {
        std::string address;
        std::vector<std::pair<std::string, std::string>> fields;
    };

    static AlipaySDK& defaultService();

    // The payment application takes over; a payment handed over before is abandoned.
    void payOrder(std::string orderString, std::string scheme, CompletionBlock callback);
    // Reads the result record of a "safepay" address and hands it to the standby callback; answers
    // whether the address carried one.
    bool processOrderWithPaymentResult(std::string_view url, const CompletionBlock& standbyCallback) const;

    // The payment application's side.
    const std::optional<PendingPayment>& pendingPayment() const { return pending_; }
    // Answers the pending payment through its callback; false when none is pending.
    bool answerPendingPayment(const Dictionary& result);
    // Answers the pending payment as the payment application would: paid ("9000", with the order's
    // fields and success="true" signed by the provider's private key) or failed ("4000").
    // False when none is pending, or when a paid answer cannot be signed with the key.
    bool finishPendingPayment(bool paid, std::string_view providerPrivateKey);
    static std::string resultUrl(std::string_view scheme, const Dictionary& result);
    // The result record an address carries; none when its host is not "safepay" or it carries none.
    static std::optional<Dictionary> resultOfUrl(std::string_view url);
    // The notice of the order string's trade once paid; none when the order names no notification
    // address.
    static std::optional<PaymentNotice> paidNoticeOf(std::string_view orderString);

    // Nothing pending.
    void reset();

  private:
    std::optional<PendingPayment> pending_;
    CompletionBlock callback_;
};

}  // namespace vorn::platform
