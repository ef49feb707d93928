/*
 * Writes the payment order string and takes apart signed text of the same form. description()
 * joins the filled fields through orderField, signedOrderString appends the signature to such a
 * string, and SignedFields::parse splits a text at each "&" while keeping the signed part exactly
 * as it came.
 */
#include "Classes/Modules/Mall/AlipayOrder.h"

#include "Platform/Foundation/Strings.h"

namespace vorn {

namespace {

// "%" is escaped as well, or a value already holding "%26" would read back as "&". The value
// 50%&up becomes 50%25%26up.
std::string escapeFieldValue(std::string_view value) {
    std::string escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        switch (c) {
            case '%':
                escaped += "%25";
                break;
            case '"':
                escaped += "%22";
                break;
            case '&':
                escaped += "%26";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string unquoted(std::string_view value) {
    // Quotes are removed only as a pair; the length test keeps a lone quote from counting as both
    // ends. Unescaping comes afterwards, so an escaped quote at the edge is not mistaken for a
    // delimiter.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return platform::unescapePercent(value);
}

}  // namespace

std::string orderField(std::string_view name, std::string_view value) {
    return platform::format("%@=\"%@\"", name, escapeFieldValue(value));
}

std::string AlipayOrder::description() const {
    const std::vector<std::pair<std::string_view, const std::optional<std::string>*>> ordered = {
        {"partner", &partner},
        {"seller_id", &sellerId},
        {"out_trade_no", &outTradeNo},
        {"subject", &subject},
        {"body", &body},
        {"total_fee", &totalFee},
        {"notify_url", &notifyUrl},
        {"service", &service},
        {"payment_type", &paymentType},
        {"_input_charset", &inputCharset},
        {"it_b_pay", &itBPay},
        {"show_url", &showUrl},
    };
    std::string text;
    for (const auto& [name, value] : ordered) {
        if (!*value || (*value)->empty()) {
            continue;
        }
        // The first field is written bare, every later one after "&"; without a partner id the
        // string therefore begins with "&".
        if (name != "partner") {
            text += '&';
        }
        text += orderField(name, **value);
    }
    return text;
}

std::string signedOrderString(std::string_view orderString, std::string_view signature) {
    // The percent-escaped Base64 holds no quote and no "&": it is written as it is, escaped once.
    return platform::format("%@&sign=\"%@\"&%@", orderString, platform::escapeQueryValue(signature),
                            orderField("sign_type", "RSA"));
}

std::optional<SignedFields> SignedFields::parse(std::string_view text) {
    SignedFields result;
    std::size_t offset = 0;
    bool signatureReached = false;
    for (const std::string& piece : platform::split(text, "&")) {
        const std::size_t equals = piece.find('=');
        // A piece without "=" becomes a name with an empty value. Only the first "=" divides, so
        // Base64 padding stays in the value.
        const std::string name = piece.substr(0, equals);
        const std::string value =
            equals == std::string::npos ? std::string() : unquoted(piece.substr(equals + 1));
        if (name == "sign" || name == "sign_type") {
            if (!signatureReached) {
                // offset is where this piece starts, and offset - 1 is the "&" before it. In
                // a="1"&sign="x" the first piece has 5 characters, offset is 6, and the content is
                // those 5 characters.
                result.signedContent = std::string(text.substr(0, offset == 0 ? 0 : offset - 1));
                signatureReached = true;
            }
            if (name == "sign") {
                result.signature = value;
            }
        } else if (!signatureReached && !name.empty()) {
            // Of two fields with one name the first is kept; fields after the first signature
            // field lie outside the signed content and are left out.
            result.fields.emplace(name, value);
        }
        offset += piece.size() + 1;
    }
    // A sign_type alone, or an empty sign, counts as no signature.
    if (!signatureReached || result.signature.empty()) {
        return std::nullopt;
    }
    return result;
}

std::optional<std::string> SignedFields::field(std::string_view name) const {
    const auto found = fields.find(name);
    if (found == fields.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace vorn
