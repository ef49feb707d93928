/*
 * Adds up order money in whole cents and turns the results into texts and refusals. An empty
 * result stands for an amount that could not be worked out or lies beyond the largest order, and
 * it is passed on rather than replaced by a number. Lines not for sale are left out of totals, so
 * orderRefusal looks for them separately before it checks the sum.
 */
#include "Classes/Modules/Mall/Money.h"

#include "Classes/Vornia_Foundation/Storage/Records/ServerNumbers.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::mall {
namespace {

// The limit itself is still allowed, and it holds for negative amounts as well.
BoundedCents within(Cents cents, Cents largest) {
    if (cents > largest || cents < -largest) {
        return std::nullopt;
    }
    return cents;
}

// The limit is a parameter so that a loop over lines reads the setting once. A price of 1250 cents
// and an amount of 3 give 3750; a product too big for the integer gives nothing.
BoundedCents lineCentsWithin(const VornCartItem& line, Cents largest) {
    const BoundedCents price = centsOf(line.price);
    Cents product = 0;
    if (!price || __builtin_mul_overflow(*price, line.amount, &product)) {
        return std::nullopt;
    }
    return within(product, largest);
}

// Once the sum is empty it stays empty, so the loops below can go on without checking.
Pieces checkedSum(Pieces sum, std::int64_t pieces) {
    std::int64_t total = 0;
    if (!sum || __builtin_add_overflow(*sum, pieces, &total)) {
        return std::nullopt;
    }
    return total;
}

}  // namespace

std::string piecesText(Pieces pieces) {
    return pieces ? std::to_string(*pieces) : std::string(kOverLimitText);
}

// The setting is in yuan. If it is absent, unreadable, zero or negative, the default applies,
// multiplied by 100 to get cents.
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

// The not-for-sale test comes first, so such a price is never shown as an amount.
std::string lineTotalText(const VornCartItem& line) {
    return notForSale(line.price) ? std::string(kNotForSaleText) : moneyLabelText(lineCents(line));
}

// Fails as soon as one line is over the limit or the sum overflows. Lines that fit singly can
// still fail together: with a limit of 100000 cents, two lines of 60000 make 120000 and give
// nothing.
BoundedCents totalCents(const std::vector<VornCartItem>& lines) {
    const Cents largest = largestOrderCents();
    Cents total = 0;
    for (const VornCartItem& line : lines) {
        if (notForSale(line.price)) {
            continue;  // not for sale: no part of any total
        }
        const BoundedCents cents = lineCentsWithin(line, largest);
        if (!cents || __builtin_add_overflow(total, *cents, &total)) {
            return std::nullopt;
        }
    }
    return within(total, largest);
}

// Returns the message to show, or nothing when the order may go ahead. The first line not for sale
// decides, and it must be looked for here because totalCents skips it silently.
std::optional<std::string> orderRefusal(const std::vector<VornCartItem>& lines) {
    for (const VornCartItem& line : lines) {
        if (notForSale(line.price)) {
            return notForSaleMessage(line.title.value_or(""));
        }
    }
    if (!totalCents(lines)) {
        return overLimitMessage();
    }
    return std::nullopt;
}

// Counts lines not for sale too, unlike totalCents.
Pieces totalPieces(const std::vector<VornCartItem>& lines) {
    Pieces pieces = 0;
    for (const VornCartItem& line : lines) {
        pieces = checkedSum(pieces, line.amount);
    }
    return pieces;
}

// Anything but an array counts as 0 pieces, not as an empty result.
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

// Here the total comes ready from the record, so it is checked against the limit but not added up
// again.
std::string orderTotalText(const platform::Dictionary& totalMoney) {
    const double total = numberValue(totalMoney);
    return notForSale(total) ? std::string(kNotForSaleText)
                             : moneyLabelText(withinLargestOrder(centsOf(total)));
}

}  // namespace vorn::mall
