// Build settings (Settings.plist) of the payment service.
#pragma once

#include <string_view>

namespace vorn {

// The payment service's RSA public key: Base64 text of its DER form. It verifies every result.
inline constexpr std::string_view kAlipayPublicKeySetting = "AlipayPublicKey";
// The host (and port) of the business's payment-notification endpoint, without a scheme; the server
// host's build literal names the application server's own (ServerHostSetting.h; the demo server plays
// the endpoint).
inline constexpr std::string_view kPaymentNotifyHostSetting = "PaymentNotifyHost";
// The payment service's mobile site address.
inline constexpr std::string_view kPaymentShowUrlSetting = "PaymentShowUrl";

}  // namespace vorn
