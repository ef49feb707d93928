// The payment service's order string: `name="value"` fields joined by "&", in a fixed order, signed
// with the merchant's key, and the signed result text the service answers with.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorn {

// The fields of one order string, in their order. A field without a value is left out.
struct AlipayOrder {
    std::optional<std::string> partner;
    std::optional<std::string> sellerId;
    std::optional<std::string> outTradeNo;
    std::optional<std::string> subject;
    std::optional<std::string> body;
    std::optional<std::string> totalFee;
    std::optional<std::string> notifyUrl;
    std::optional<std::string> service = "mobile.securitypay.pay";
    std::optional<std::string> paymentType = "1";
    std::optional<std::string> inputCharset = "utf-8";
    std::optional<std::string> itBPay = "30m";  // the payment's time-out
    std::optional<std::string> showUrl;

    std::string description() const;
};

// One field as the order string writes it, `name="value"`. A quote, "&" or "%" in the value is
// percent-escaped, so no value can end its field early or add one.
std::string orderField(std::string_view name, std::string_view value);

// The order string followed by its signature fields: `&sign="<signature>"&sign_type="RSA"`, the Base64
// signature percent-escaped.
std::string signedOrderString(std::string_view orderString, std::string_view signature);

// A signed text of the service: the fields, then `&sign_type="RSA"&sign="..."` (either order). The
// signed content is everything before the first signature field.
struct SignedFields {
    std::string signedContent;
    std::string signature;
    std::map<std::string, std::string, std::less<>> fields;  // values unquoted and unescaped

    // None for text without a signature.
    static std::optional<SignedFields> parse(std::string_view text);
    std::optional<std::string> field(std::string_view name) const;
};

}  // namespace vorn
