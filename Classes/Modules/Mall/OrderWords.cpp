/*
 * Turns an order's status and payment codes into the words and colours shown on the order screens,
 * without any state of its own.
 */
#include "Classes/Modules/Mall/OrderWords.h"

#include <array>

#include "Classes/Modules/Mall/MallLook.h"

namespace vorn::mall {

std::optional<std::string> orderStatusWord(std::int64_t status) {
    static const std::array<const char*, 5> kWords = {"未发货", "处理中", "已发货", "已签收", "已取消"};
    // States count from 1 and the array from 0, so the range is checked before the subtraction: 3
    // reads kWords[2], "已发货", while 0 and 6 give none.
    if (status < 1 || status > static_cast<std::int64_t>(kWords.size())) {
        return std::nullopt;
    }
    return kWords[static_cast<std::size_t>(status - 1)];
}

platform::Color orderStatusColor(std::int64_t status) {
    return status == kOrderShipped ? shippedGreen() : platform::Color::black();
}

bool isPaid(const platform::Dictionary& payment) {
    return platform::integerForKey(payment, "payStatus") == 1;
}

std::optional<std::string> paymentWord(const platform::Dictionary& payment, bool projectTakesPayments) {
    // "payStatus" counts just for online payment; an order paid on delivery gets no word even when
    // its status is 1.
    if (!projectTakesPayments || platform::integerForKey(payment, "payType") != kPayOnline) {
        return std::nullopt;
    }
    return isPaid(payment) ? "已支付" : "未支付";
}

}  // namespace vorn::mall
