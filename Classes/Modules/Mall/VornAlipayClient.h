// The one payment client. It writes the payment service's order string from an order and the project's
// payment record, signs it, hands it to the payment service's application, and reports the outcome to
// its delegate: 1 paid, 2 failed. An order counts as paid only when the service's signed result
// verifies with the service's public key and names a trade number this client handed over.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Config/ProjectInfo.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

class VornAlipayClient;

inline constexpr int kAlipayPaid = 1;
inline constexpr int kAlipayFailed = 2;
inline constexpr std::int64_t kAlipayStatusPaid = 9000;

class VornAlipayClientDelegate {
  public:
    virtual ~VornAlipayClientDelegate() = default;
    virtual void didPayResult(VornAlipayClient& /*client*/, int /*result*/) {}
};

class VornAlipayClient {
  public:
    // One per data folder (a fresh one per test).
    static VornAlipayClient& defaultClient();

    // Not owned: once the delegate is gone it is no longer told. The last one set hears every outcome.
    void setClientDelegate(std::weak_ptr<VornAlipayClientDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    std::weak_ptr<VornAlipayClientDelegate> clientDelegate() const { return delegate_; }

    // The project's payment record; the shell hands it over once it is known. None: nothing can be paid.
    void setPasswordInfo(std::optional<PasswordInfo> passwordInfo) {
        passwordInfo_ = std::move(passwordInfo);
    }

    // Starts a payment of the order ("orderNo", "orderTitle", "orderDesc", "orderPrice") and returns;
    // the outcome comes later. Without a payment record or a usable key nothing starts and the delegate
    // is told at once that the payment failed.
    void payOrder(const platform::Dictionary& order);
    // Every address the application is opened with; only payment results ("safepay") are read.
    void handleUrl(std::string_view url);
    // A result record of the service ("resultStatus", "result"): paid when the status is 9000 and the
    // result verifies, failed for any other status, nothing without a status.
    void paymentResult(const platform::Dictionary& result);

    // The unsigned order string of an order.
    std::string orderString(const platform::Dictionary& order) const;

  private:
    // The trade number of a result whose signature verifies with the service's public key.
    static std::optional<std::string> verifiedTradeNumber(const platform::Dictionary& result);
    void report(int outcome);

    std::weak_ptr<VornAlipayClientDelegate> delegate_;
    std::optional<PasswordInfo> passwordInfo_;
    std::set<std::string, std::less<>> tradesHandedOver_;  // not yet reported paid
};

}  // namespace vorn
