#include "Classes/Modules/Mall/Money.h"

#include <cmath>

namespace vorn::mall {

Cents centsOf(double amount) {
    constexpr double kLargest = 9.0e16;  // beyond it a cent count no longer fits
    if (!std::isfinite(amount) || std::fabs(amount) * 100 > kLargest) {
        return 0;
    }
    return std::llround(amount * 100);
}

Cents centsOf(const platform::Dictionary& value) {
    return centsOf(platform::doubleValue(value));
}

std::string moneyText(Cents cents) {
    const char* sign = cents < 0 ? "-" : "";
    const std::uint64_t magnitude = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : cents;
    const std::uint64_t fraction = magnitude % 100;
    return sign + std::to_string(magnitude / 100) + (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
}

Cents lineCents(const VornCartItem& line) {
    return centsOf(line.price) * line.amount;
}

Cents totalCents(const std::vector<VornCartItem>& lines) {
    Cents total = 0;
    for (const VornCartItem& line : lines) {
        total += lineCents(line);
    }
    return total;
}

std::int64_t totalPieces(const std::vector<VornCartItem>& lines) {
    std::int64_t pieces = 0;
    for (const VornCartItem& line : lines) {
        pieces += line.amount;
    }
    return pieces;
}

}  // namespace vorn::mall
