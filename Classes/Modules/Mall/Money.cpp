#include "Classes/Modules/Mall/Money.h"

#include <cmath>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::mall {
namespace {

constexpr double kLargestCents = 9.0e16;  // beyond it a cent count no longer fits

BoundedCents within(Cents cents, Cents largest) {
    if (cents > largest || cents < -largest) {
        return std::nullopt;
    }
    return cents;
}

BoundedCents lineCentsWithin(const VornCartItem& line, Cents largest) {
    const BoundedCents price = centsOf(line.price);
    Cents product = 0;
    if (!price || __builtin_mul_overflow(*price, line.amount, &product)) {
        return std::nullopt;
    }
    return within(product, largest);
}

Pieces checkedSum(Pieces sum, std::int64_t pieces) {
    std::int64_t total = 0;
    if (!sum || __builtin_add_overflow(*sum, pieces, &total)) {
        return std::nullopt;
    }
    return total;
}

}  // namespace

BoundedCents centsOf(double amount) {
    if (!std::isfinite(amount) || std::fabs(amount) * 100 > kLargestCents) {
        return std::nullopt;
    }
    return std::llround(amount * 100);
}

BoundedCents centsOf(const platform::Dictionary& value) {
    return centsOf(platform::doubleValue(value));
}

std::string moneyText(Cents cents) {
    const char* sign = cents < 0 ? "-" : "";
    const std::uint64_t magnitude = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : cents;
    const std::uint64_t fraction = magnitude % 100;
    return sign + std::to_string(magnitude / 100) + (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
}

std::string moneyLabelText(BoundedCents cents, std::string_view sign) {
    return cents ? std::string(sign) + moneyText(*cents) : std::string(kOverLimitText);
}

bool belowZero(double price) {
    const BoundedCents cents = centsOf(price);
    return cents ? *cents < 0 : price < 0;
}

std::string priceLabelText(double price, std::string_view sign) {
    return belowZero(price) ? std::string(kNotForSaleText) : moneyLabelText(centsOf(price), sign);
}

std::string piecesText(Pieces pieces) {
    return pieces ? std::to_string(*pieces) : std::string(kOverLimitText);
}

Cents largestOrderCents() {
    const BoundedCents set =
        centsOf(platform::valueForKey(platform::Bundle::mainBundle().settings(), kLargestOrderSetting));
    return set && *set > 0 ? *set : kDefaultLargestOrderYuan * 100;
}

std::string overLimitMessage() {
    return platform::format("订单金额超过上限¥ %@,请减少购买数量", moneyText(largestOrderCents()));
}

std::string notForSaleMessage(std::string_view productName) {
    return platform::format("商品\"%@\"暂不出售,请从购物车删除后再下单", std::string(productName));
}

BoundedCents withinLargestOrder(std::optional<Cents> cents) {
    return cents ? within(*cents, largestOrderCents()) : std::nullopt;
}

BoundedCents lineCents(const VornCartItem& line) {
    return lineCentsWithin(line, largestOrderCents());
}

std::string lineTotalText(const VornCartItem& line) {
    return belowZero(line.price) ? std::string(kNotForSaleText) : moneyLabelText(lineCents(line));
}

BoundedCents totalCents(const std::vector<VornCartItem>& lines) {
    const Cents largest = largestOrderCents();
    Cents total = 0;
    for (const VornCartItem& line : lines) {
        if (belowZero(line.price)) {
            continue;  // not for sale: no part of any total
        }
        const BoundedCents cents = lineCentsWithin(line, largest);
        if (!cents || __builtin_add_overflow(total, *cents, &total)) {
            return std::nullopt;
        }
    }
    return within(total, largest);
}

std::optional<std::string> orderRefusal(const std::vector<VornCartItem>& lines) {
    for (const VornCartItem& line : lines) {
        if (belowZero(line.price)) {
            return notForSaleMessage(line.title.value_or(""));
        }
    }
    if (!totalCents(lines)) {
        return overLimitMessage();
    }
    return std::nullopt;
}

Pieces totalPieces(const std::vector<VornCartItem>& lines) {
    Pieces pieces = 0;
    for (const VornCartItem& line : lines) {
        pieces = checkedSum(pieces, line.amount);
    }
    return pieces;
}

Pieces totalPieces(const platform::Dictionary& items) {
    Pieces pieces = 0;
    if (!items.is_array()) {
        return pieces;
    }
    for (const platform::Dictionary& item : items) {
        pieces = checkedSum(pieces, platform::integerForKey(item, "amount"));
    }
    return pieces;
}

}  // namespace vorn::mall
