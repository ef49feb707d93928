// Build settings (Settings.plist) of the payment service.
#pragma once

#include <string_view>

namespace vorn {

// The payment service's RSA public key: Base64 text of its DER form. It verifies every result.
inline constexpr std::string_view kAlipayPublicKeySetting = "AlipayPublicKey";
// The host (and port) of the business's payment-notification endpoint, without a scheme; the build
// literal below names the application server's own host (the demo server plays the endpoint).
inline constexpr std::string_view kPaymentNotifyHostSetting = "PaymentNotifyHost";
inline constexpr std::string_view kServerHostLiteral = "XVORNIAX_SERVERIP";
// The payment service's mobile site address.
inline constexpr std::string_view kPaymentShowUrlSetting = "PaymentShowUrl";

}  // namespace vorn
