/*
 * Turns a filled-in order form into the parameters of the save request and reads the server's
 * replies. For the price check, productIdsOf() gives the ids to ask for, readPriceReply() reads
 * the answer, and vanished() and repriced() apply it to the cart lines. For the save,
 * orderSaveParameters() writes the lines as parallel comma-joined lists in which the n-th value of
 * each list belongs to the n-th line, and readSaveReply() tells saved from failed. Nothing here
 * keeps state, sends a request or shows a message.
 */
#include "Classes/Modules/Mall/OrderSubmission.h"

#include "Classes/Vornia_Foundation/Config/ConfigText.h"
#include "Classes/Vornia_Foundation/Storage/Records/ServerNumbers.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::mall {
namespace {

// Sent for a missing or blank colour or size, so that the line still has a visible entry in the
// joined list.
constexpr const char* kEmptyVariant = "@";
// Eleven digits: a 1, a digit from 1 to 9, then nine more. The anchors refuse surrounding spaces
// and a country prefix.
constexpr const char* kMobilePattern = "^(1[1-9]\\d{9})$";

bool blank(const std::string& text) {
    return platform::isBlank(text);
}

// Gives exactly one value per line, in the order of the lines and with empty ones kept. Skipping a
// value would pair later values with the wrong product.
template <typename Field>
std::vector<std::string> column(const std::vector<VornCartItem>& lines, Field field) {
    std::vector<std::string> values;
    values.reserve(lines.size());
    for (const VornCartItem& line : lines) {
        values.push_back(field(line));
    }
    return values;
}

std::string variantOrPlaceholder(const OptionalText& value) {
    return value && !platform::isBlank(*value) ? *value : kEmptyVariant;
}

}  // namespace

std::optional<std::string> consigneeProblem(const Consignee& consignee) {
    if (blank(consignee.name)) {
        return "请输入收货人姓名";
    }
    if (blank(consignee.mobile)) {
        return "请输入收货人电话";
    }
    // Comes after the blank check, so an empty number is asked for rather than called incorrect.
    // The post code is not checked at all.
    if (!platform::regexMatches(consignee.mobile, kMobilePattern)) {
        return "请输入正确的电话号码";
    }
    if (blank(consignee.address)) {
        return "请输入收货地址";
    }
    return std::nullopt;
}

// A line without a record id leaves an empty entry, as in "7,,9".
std::string productIdsOf(const std::vector<VornCartItem>& lines) {
    return platform::join(column(lines, [](const VornCartItem& line) { return textOrEmpty(line.recordId); }),
                          ",");
}

std::optional<PriceReply> readPriceReply(const platform::Dictionary& reply) {
    // An empty list is still a valid reply: it holds no prices, and vanished() then returns every
    // line.
    if (!reply.is_array()) {
        return std::nullopt;
    }
    PriceReply prices;
    for (const platform::Dictionary& product : reply) {
        // An entry that is no object or has no id is passed over, so its product counts as not
        // listed.
        if (product.is_object() && platform::hasKey(product, "id")) {
            prices.prices.emplace_back(platform::stringForKey(product, "id"), numberForKey(product, "price"));
        }
    }
    return prices;
}

std::vector<VornCartItem> PriceReply::vanished(const std::vector<VornCartItem>& lines) const {
    std::vector<VornCartItem> gone;
    for (const VornCartItem& line : lines) {
        const std::string id = textOrEmpty(line.recordId);
        // Lines are matched by product id alone, so two lines of one product in different colours
        // vanish together.
        const bool listed =
            std::any_of(prices.begin(), prices.end(), [&id](const auto& price) { return price.first == id; });
        if (!listed) {
            gone.push_back(line);
        }
    }
    return gone;
}

// Works on its own copy of the lines. A line the reply does not list keeps its old price, so
// vanished() has to be asked separately. If the reply lists an id twice, the later price wins,
// because the inner loop does not stop at a match.
std::vector<VornCartItem> PriceReply::repriced(std::vector<VornCartItem> lines) const {
    for (VornCartItem& line : lines) {
        for (const auto& [id, price] : prices) {
            if (id == textOrEmpty(line.recordId)) {
                line.price = price;
            }
        }
    }
    return lines;
}

OrderParameters orderSaveParameters(const std::vector<VornCartItem>& lines, const Consignee& consignee,
                                    const std::string& projectId, const std::string& memberId, bool payNow) {
    // A comma inside one value would shift every later value of the lists it is joined into. A product
    // name is only shown, so its commas become full-width ones; ids, codes and variants are the server's
    // keys and cannot be changed, so such a line is refused.
    for (const VornCartItem& line : lines) {
        // An id of "7,8" followed by one of "9" would read as three products against two
        // quantities.
        for (const OptionalText* key : {&line.recordId, &line.productCode, &line.color, &line.size}) {
            if (key->has_value() && platform::contains(**key, ",")) {
                return platform::format("商品\"%@\"的信息有误,请从购物车删除后重新添加",
                                        textOrEmpty(line.title));
            }
        }
    }
    // Has to come before the total is used: it refuses lines not for sale and a total past the
    // largest order.
    if (auto refusal = orderRefusal(lines)) {
        return *std::move(refusal);
    }
    // Holds a value because orderRefusal() passed the same lines; the *total below relies on that.
    const BoundedCents total = totalCents(lines);
    // Money goes out as text made from cents: two pieces at 12.5 give a price of "12.50" and a
    // total of "25.00". The two "payType" values equal kPayOnline and kPayOnDelivery in
    // OrderWords.h, which paymentWord() relies on when it reads an order, so they have to change
    // together.
    return platform::Dictionary{
        {"projectId", projectId},
        {"productIds", productIdsOf(lines)},
        {"productNames", platform::join(column(lines,
                                               [](const VornCartItem& line) {
                                                   return platform::replaceAll(textOrEmpty(line.title), ",",
                                                                               "，");
                                               }),
                                        ",")},
        {"prices",  // every price counts here: an order with one that does not is refused above
         platform::join(
             column(lines,
                    [](const VornCartItem& line) { return moneyText(centsOf(line.price).value_or(0)); }),
             ",")},
        {"amount",
         platform::join(column(lines, [](const VornCartItem& line) { return std::to_string(line.amount); }),
                        ",")},
        {"totalMoney", moneyText(*total)},
        {"memberId", memberId},
        {"personName", consignee.name},
        {"personMobilePhone", consignee.mobile},
        {"postCode", consignee.postCode},
        {"personAddress", consignee.address},
        {"productCodes",
         platform::join(column(lines, [](const VornCartItem& line) { return textOrEmpty(line.productCode); }),
                        ",")},
        {"payType", payNow ? "0" : "3"},
        {"size",
         platform::join(
             column(lines, [](const VornCartItem& line) { return variantOrPlaceholder(line.size); }), ",")},
        {"color",
         platform::join(
             column(lines, [](const VornCartItem& line) { return variantOrPlaceholder(line.color); }), ",")},
    };
}

SaveOutcome readSaveReply(const platform::Dictionary& reply) {
    SaveOutcome outcome;
    // An empty reply, or one that is no object, counts as not saved and leaves failureText empty,
    // so the caller needs a message of its own.
    if (!reply.is_object() || reply.empty()) {
        return outcome;
    }
    if (platform::integerForKey(reply, "isSuccess") == 1) {
        outcome.saved = true;
        outcome.orderNo = platform::stringForKey(reply, "orderNO");
        return outcome;
    }
    // "amout" is the exact spelling compared with. Changing it here alone would turn the
    // out-of-stock message into whatever "reason" holds.
    outcome.failureText = platform::stringForKey(reply, "msg") == "amout"
                              ? std::string("库存不足")
                              : platform::stringForKey(reply, "reason");
    return outcome;
}

}  // namespace vorn::mall
