/*
 * Builds and signs an order text, hands it to the payment service and turns what comes back into
 * one of two outcomes for the delegate. Results arrive by two ways, the service's callback and an
 * address the application is opened with, and both end in paymentResult. The set of trade numbers
 * links the two halves: payOrder adds a number before the handover, and a verified paid result
 * takes it out again.
 */
#include "Classes/Modules/Mall/VornAlipayClient.h"

#include "Classes/Modules/Mall/AlipayOrder.h"
#include "Classes/Modules/Mall/PaymentSettings.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ServerHostSetting.h"
#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RsaSignature.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Sdk/AlipaySDK.h"

namespace vorn {

using platform::Dictionary;

namespace {

// Turns an empty text into no value, so a key the order lacks leaves its field unset instead of
// set to an empty string.
std::optional<std::string> nonEmpty(std::string text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

// A setting of "shop" gives "shop:8081/MobileAlipay/PayNotification", while "shop:90" keeps its
// own port. Without a host there is no address and the order's field stays unset.
std::optional<std::string> notifyUrl() {
    const std::string host = screens::hostOfSetting(kPaymentNotifyHostSetting);
    if (host.empty()) {
        return std::nullopt;
    }
    // The endpoint listens on its own port, unless the host names one (the application server's does).
    return host + (platform::contains(host, ":") ? "" : ":8081") + "/MobileAlipay/PayNotification";
}

}  // namespace

VornAlipayClient& VornAlipayClient::defaultClient() {
    return sharedInstanceOfEnvironment<VornAlipayClient>();
}

std::string VornAlipayClient::orderString(const Dictionary& order) const {
    AlipayOrder fields;
    // Without a record the partner and seller stay unset; payOrder has already given up by then,
    // so this matters only to other callers.
    if (passwordInfo_) {
        fields.partner = passwordInfo_->partner;
        fields.sellerId = passwordInfo_->sellerAccount;
    }
    fields.outTradeNo = nonEmpty(platform::stringForKey(order, "orderNo"));
    fields.subject = nonEmpty(platform::stringForKey(order, "orderTitle"));
    fields.body = nonEmpty(platform::stringForKey(order, "orderDesc"));
    fields.totalFee = nonEmpty(platform::stringForKey(order, "orderPrice"));
    fields.notifyUrl = notifyUrl();
    fields.showUrl = nonEmpty(platform::Bundle::mainBundle().setting(kPaymentShowUrlSetting));
    return fields.description();
}

void VornAlipayClient::payOrder(const Dictionary& order) {
    // A payment that cannot start is a failed payment: the payer hears so instead of waiting for ever.
    if (!passwordInfo_) {
        platform::logLine("payment: no payment record");
        report(kAlipayFailed);
        return;
    }
    // The signature covers exactly this text, so the same string is signed and then passed on; a
    // field changed in between would make the signature fail.
    const std::string unsignedOrder = orderString(order);
    const std::optional<std::string> signature =
        platform::signWithRsaSha1(unsignedOrder, textOrEmpty(passwordInfo_->privatekey));
    if (!signature) {
        platform::logLine("payment: the payment record's key cannot sign");
        report(kAlipayFailed);
        return;
    }
    // Has to come before the handover, because paymentResult accepts a paid result only for a
    // number it finds here. Paying the same order again adds no second entry.
    tradesHandedOver_.insert(platform::stringForKey(order, "orderNo"));
    platform::AlipaySDK::defaultService().payOrder(
        signedOrderString(unsignedOrder, *signature),
        platform::Bundle::mainBundle().infoString("CFBundleIdentifier"),
        [](const Dictionary& result) { VornAlipayClient::defaultClient().paymentResult(result); });
}

void VornAlipayClient::handleUrl(std::string_view url) {
    // Addresses of other services are none of the payment's business: nothing is reported for them.
    const std::optional<Dictionary> result = platform::AlipaySDK::resultOfUrl(url);
    if (!result) {
        return;
    }
    // This callback only writes to the log. The outcome is taken from the result read out of the
    // address, below.
    platform::AlipaySDK::defaultService().processOrderWithPaymentResult(url, [](const Dictionary& standby) {
        platform::logFormat("payment result by address: %@", platform::stringForKey(standby, "resultStatus"));
    });
    paymentResult(*result);
}

void VornAlipayClient::paymentResult(const Dictionary& result) {
    const Dictionary& status = platform::valueForKey(result, "resultStatus");
    if (platform::isBlankValue(status)) {
        return;
    }
    // A failed payment keeps its trade number in the set, so a later paid result for the same
    // order still counts.
    if (platform::integerValue(status) != kAlipayStatusPaid) {
        report(kAlipayFailed);
        return;
    }
    const std::optional<std::string> trade = verifiedTradeNumber(result);
    // The end iterator stands for both refusals, a result that did not verify and a number not in
    // the set, so one test covers them.
    const auto handedOver = trade ? tradesHandedOver_.find(*trade) : tradesHandedOver_.end();
    if (handedOver == tradesHandedOver_.end()) {
        platform::logLine("payment: a paid result that does not verify or names no order of ours is ignored");
        return;
    }
    tradesHandedOver_.erase(handedOver);  // a result replayed later pays nothing more
    report(kAlipayPaid);
}

std::optional<std::string> VornAlipayClient::verifiedTradeNumber(const Dictionary& result) {
    const std::optional<SignedFields> signedResult =
        SignedFields::parse(platform::stringForKey(result, "result"));
    if (!signedResult) {
        return std::nullopt;
    }
    const std::string publicKey = platform::Bundle::mainBundle().setting(kAlipayPublicKeySetting);
    if (!platform::verifyRsaSha1(signedResult->signedContent, signedResult->signature, publicKey)) {
        return std::nullopt;
    }
    // Read from the fields whose signature was just checked, not from the unsigned part of the
    // result record.
    return signedResult->field("out_trade_no");
}

void VornAlipayClient::report(int outcome) {
    if (const auto delegate = delegate_.lock()) {
        delegate->didPayResult(*this, outcome);
    }
}

}  // namespace vorn
