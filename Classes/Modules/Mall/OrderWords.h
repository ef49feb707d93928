// How the order screens name an order's state and its payment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Color.h"

namespace vorn::mall {

inline constexpr std::int64_t kOrderUnshipped = 1;
inline constexpr std::int64_t kOrderShipped = 3;
inline constexpr std::int64_t kOrderCancelled = 5;
inline constexpr std::int64_t kPayOnline = 0;
inline constexpr std::int64_t kPayOnDelivery = 3;

// 1 "未发货", 2 "处理中", 3 "已发货", 4 "已签收", 5 "已取消"; none for any other state.
std::optional<std::string> orderStatusWord(std::int64_t status);
// Shipped orders show their word in green, the others in black.
platform::Color orderStatusColor(std::int64_t status);

// "已支付" or "未支付" for an order paid online ("payType" 0) while the project takes payments; none
// otherwise (cash on delivery, or no payment record).
std::optional<std::string> paymentWord(const platform::Dictionary& payment, bool projectTakesPayments);
// Whether a payment group is paid ("payStatus" 1).
bool isPaid(const platform::Dictionary& payment);

}  // namespace vorn::mall
