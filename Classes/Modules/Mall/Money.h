// Money in the mall is counted in whole cents: a price is rounded to the cent once, where it is read
// (a server reply, a cart line), and every total and every two-decimal text is made from cents, so a
// sum of many lines never drifts and 1234567.89 shows as 1234567.89.
//
// Every product and sum of money and quantities is counted in 64 bits with overflow checked, and an
// order (so also any one line) is bounded by the largest order the shop takes, a build setting: past it
// a line or total has no amount at all, and the screens say so instead of showing a wrapped number. A
// price that is not a finite number, or too large to count in cents, has no amount either: it is never
// taken as free. Prices are read and shown as every screen shows them (`screens/Prices.h`).
//
// A price below zero, or no price at all (the shop sent none, or a word), is a product the shop does not
// sell: its line shows so, counts in no total, and an order or a payment that holds one is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Screens/Prices.h"
#include "Classes/Vornia_Foundation/Storage/Records/VornCartItem.h"
#include "Platform/Foundation/Value.h"

namespace vorn::mall {

using screens::Cents;
using screens::centsOf;
using screens::kNotForSaleText;
using screens::kOverLimitText;
using screens::moneyLabelText;
using screens::moneyText;
using screens::notForSale;
using screens::priceLabelText;

// An amount within the largest order, or none: its product or sum overflowed or passed that bound.
using BoundedCents = std::optional<Cents>;
// A count of pieces, or none when the sum overflowed.
using Pieces = std::optional<std::int64_t>;

// The build setting (Settings.plist) of the largest order, in yuan.
inline constexpr std::string_view kLargestOrderSetting = "LargestOrderAmount";
// The largest order without that setting, in yuan.
inline constexpr std::int64_t kDefaultLargestOrderYuan = 100'000'000;

// "12", or the over-limit text.
std::string piecesText(Pieces pieces);

// The largest order the shop takes: the build setting when it is a positive amount, else the default.
Cents largestOrderCents();
// The message that refuses an order past the largest order.
std::string overLimitMessage();
// The message that refuses an order or a payment holding the product named, which is not for sale.
std::string notForSaleMessage(std::string_view productName);

// A sum counted elsewhere (the cart's, in its table), or none where it could not be counted, within the
// largest order.
BoundedCents withinLargestOrder(std::optional<Cents> cents);
// A line's unit price times its quantity.
BoundedCents lineCents(const VornCartItem& line);
// A line's total as its row shows it: as `moneyLabelText`, and the not-for-sale text for a line not for
// sale.
std::string lineTotalText(const VornCartItem& line);
// The sum of the lines for sale.
BoundedCents totalCents(const std::vector<VornCartItem>& lines);
// Why the lines cannot be ordered or paid (a line not for sale, the first named; a total past the
// largest order), or none.
std::optional<std::string> orderRefusal(const std::vector<VornCartItem>& lines);
Pieces totalPieces(const std::vector<VornCartItem>& lines);
// The sum of the "amount" of an order's item records, as the server sent them.
Pieces totalPieces(const platform::Dictionary& items);
// A saved order's "totalMoney" as its screens show it: as `moneyLabelText` within the largest order, and
// the not-for-sale text for a total below zero or none at all.
std::string orderTotalText(const platform::Dictionary& totalMoney);

}  // namespace vorn::mall
