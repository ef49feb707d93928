/*
 * Plays both sides of a payment: it holds one pending order with its callback, and builds, signs
 * and reads the answer to it. `payOrder` stores the pair and posts a notification;
 * `answerPendingPayment` consumes the pair, and `finishPendingPayment` makes the record it passes
 * on. The address route is separate: `resultUrl` and `resultOfUrl` are inverse steps that keep no
 * state, so an answer arriving by address leaves the pending payment as it was.
 */
#include "Platform/Sdk/AlipaySDK.h"

#include "Platform/Device/UrlComponents.h"
#include "Platform/Foundation/NoDestructor.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RsaSignature.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Application.h"

namespace vorn::platform {

namespace {

constexpr std::string_view kResultHost = "safepay";
constexpr std::string_view kPaidStatus = "9000";
constexpr std::string_view kFailedStatus = "4000";

// The order's own fields: the order string up to its signature.
std::string_view orderFieldsOf(std::string_view signedOrder) {
    // Without a signature `find` gives `npos` and the whole string is kept. The "=" in the pattern
    // matters: "&sign_type=" does not match it.
    return signedOrder.substr(0, signedOrder.find("&sign="));
}

// The value of one field of an order string (name="value" pairs joined by "&"); "" when it has none.
std::string orderField(std::string_view orderString, std::string_view name) {
    for (const std::string& field : split(orderFieldsOf(orderString), "&")) {
        // The first "=" ends the name, so a value may hold more of them: `notify_url="host/p?a=1"`
        // gives `host/p?a=1`.
        const auto equals = field.find('=');
        if (equals == std::string::npos || std::string_view(field).substr(0, equals) != name) {
            continue;
        }
        std::string_view value = std::string_view(field).substr(equals + 1);
        // The size check keeps a lone quote from counting as both the opening and the closing one,
        // which would make `size() - 2` wrap round.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        return std::string(value);
    }
    return {};
}

}  // namespace

AlipaySDK& AlipaySDK::defaultService() {
    static NoDestructor<AlipaySDK> service;
    return service.get();
}

void AlipaySDK::payOrder(std::string orderString, std::string scheme, CompletionBlock callback) {
    // An earlier payment's callback is replaced without being called. The order is moved from here
    // on, so the fields below are read from `pending_`.
    pending_ = PendingPayment{std::move(orderString), std::move(scheme)};
    callback_ = std::move(callback);
    NotificationCenter::defaultCenter().post(
        kPaymentHandedOverNotification, {},
        Dictionary{{"subject", unescapePercent(orderField(pending_->orderString, "subject"))},
                   {"total", unescapePercent(orderField(pending_->orderString, "total_fee"))}});
}

bool AlipaySDK::processOrderWithPaymentResult(std::string_view url,
                                              const CompletionBlock& standbyCallback) const {
    const std::optional<Dictionary> result = resultOfUrl(url);
    if (!result) {
        return false;
    }
    announceOpenedURLTaken("the payment application's result");
    if (standbyCallback) {
        standbyCallback(*result);
    }
    return true;
}

bool AlipaySDK::answerPendingPayment(const Dictionary& result) {
    if (!pending_) {
        return false;
    }
    // The state is cleared before the callback runs, so a callback that starts a new payment does
    // not have it wiped on return.
    pending_.reset();
    const CompletionBlock callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) {
        callback(result);
    }
    return true;
}

bool AlipaySDK::finishPendingPayment(bool paid, std::string_view providerPrivateKey) {
    if (!pending_) {
        return false;
    }
    if (!paid) {
        return answerPendingPayment(
            {{"resultStatus", kFailedStatus}, {"result", ""}, {"memo", "订单支付失败"}});
    }
    // The order's own signature is cut off and the outcome added, so `a="1"&sign="x"` is signed as
    // `a="1"&success="true"`.
    const std::string content = std::string(orderFieldsOf(pending_->orderString)) + "&success=\"true\"";
    const std::optional<std::string> signature = signWithRsaSha1(content, providerPrivateKey);
    if (!signature) {
        // The payment stays pending and its callback uncalled, so it can still be answered.
        return false;
    }
    return answerPendingPayment({{"resultStatus", kPaidStatus},
                                 {"result", format("%@&sign_type=\"RSA\"&sign=\"%@\"", content, *signature)},
                                 {"memo", ""}});
}

std::optional<AlipaySDK::PaymentNotice> AlipaySDK::paidNoticeOf(std::string_view orderString) {
    // Values go into the notice as the order holds them, still escaped, unlike those `payOrder`
    // announces.
    std::string address = orderField(orderString, "notify_url");
    if (address.empty()) {
        return std::nullopt;
    }
    return PaymentNotice{std::move(address),
                         {{"out_trade_no", orderField(orderString, "out_trade_no")},
                          {"trade_status", "TRADE_SUCCESS"},
                          {"total_fee", orderField(orderString, "total_fee")}}};
}

std::string AlipaySDK::resultUrl(std::string_view scheme, const Dictionary& result) {
    // The status key changes case here, "resultStatus" to "ResultStatus"; `resultOfUrl` turns it
    // back.
    const Dictionary record = {{"memo",
                                {{"ResultStatus", stringForKey(result, "resultStatus")},
                                 {"result", stringForKey(result, "result")},
                                 {"memo", stringForKey(result, "memo")}}},
                               {"requestType", std::string(kResultHost)}};
    return format("%@://%@/?%@", scheme, kResultHost, escapeQueryValue(record.dump()));
}

std::optional<Dictionary> AlipaySDK::resultOfUrl(std::string_view url) {
    const std::optional<UrlComponents> parts = UrlComponents::parse(url);
    if (!parts || parts->host != kResultHost) {
        return std::nullopt;
    }
    // The whole query is one escaped JSON text, not name=value pairs, so it is unescaped in one go
    // before parsing.
    const Dictionary memo = dictionaryForKey(parseJson(unescapePercent(parts->query)), "memo");
    if (memo.empty()) {
        return std::nullopt;
    }
    return Dictionary{{"resultStatus", stringForKey(memo, "ResultStatus")},
                      {"result", stringForKey(memo, "result")},
                      {"memo", stringForKey(memo, "memo")}};
}

// The waiting callback is dropped without an answer.
void AlipaySDK::reset() {
    pending_.reset();
    callback_ = nullptr;
}

}  // namespace vorn::platform
