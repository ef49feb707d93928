/*
 * Has the shared cart dao remove lines that were already ordered, and gives it a callback that
 * warns the user not to order them again. After an order the callback shows the alert directly; at
 * launch it posts the alert to the main run loop.
 */
#include "Classes/Modules/Mall/OrderedLinesInCart.h"

#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn::mall {
namespace {

constexpr const char* kOrderedLinesStillInCartText = "已下单的商品仍在购物车中，请勿重复下单";

void tellOrderedLinesStillInCart() {
    screens::showMessageAlert(kOrderedLinesStillInCartText);
}

}  // namespace

void takeOrderedLinesOutOfCart(const std::vector<VornCartItem>& orderList) {
    VornCartDao::sharedDao().removeOrderedLines(orderList, tellOrderedLinesStillInCart);
}

void takeEarlierOrderedLinesOutOfCart() {
    // The launch has no window to show an alert on yet.
    VornCartDao::sharedDao().removeLinesOfEarlierOrders(
        [] { platform::RunLoop::main().post(tellOrderedLinesStillInCart); });
}

}  // namespace vorn::mall
