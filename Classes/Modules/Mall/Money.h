// Money in the mall is counted in whole cents: a price is rounded to the cent once, where it is read
// (a server reply, a cart line), and every total and every two-decimal text is made from cents, so a
// sum of many lines never drifts and 1234567.89 shows as 1234567.89.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Vornia_Foundation/Storage/Records/VornCartItem.h"
#include "Platform/Foundation/Value.h"

namespace vorn::mall {

using Cents = std::int64_t;

// An amount to the nearest cent; a value that is not a finite number is 0.
Cents centsOf(double amount);
// A server value, a number or a numeric text ("168", "12.5"); anything else is 0.
Cents centsOf(const platform::Dictionary& value);
// "12.50", "-0.05", "1234567.89": what "%.2f" writes for the amount.
std::string moneyText(Cents cents);

// A line's unit price times its quantity.
Cents lineCents(const VornCartItem& line);
Cents totalCents(const std::vector<VornCartItem>& lines);
std::int64_t totalPieces(const std::vector<VornCartItem>& lines);

}  // namespace vorn::mall
