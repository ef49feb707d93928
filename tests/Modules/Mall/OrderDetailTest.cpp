/*
 * Checks the order detail screen by feeding it replies built as JSON text and reading back its
 * labels, buttons, requests and payments. A reply is registered for its action before the step
 * that asks for it: opening the screen, confirming a cancel or finishing a payment. The screen is
 * pushed over a plain order list, so that leaving it after a cancel can be seen. Payments end in
 * the shared payment service, where a test reads the pending one or finishes it.
 */
#include "Classes/Modules/Mall/AlipayOrder.h"
#include "Classes/Modules/Mall/MicroMallLayout1OrderDetailViewController.h"
#include "Classes/Modules/Mall/OrderItemCells.h"
#include "Platform/Foundation/Strings.h"
#include "tests/Modules/Mall/MallTest.h"

namespace vorn {
namespace {

using mall::MicroMallLayout1OrderDetailViewController;
using platform::AlipaySDK;

constexpr const char* kDetailAction = "tabs_getWJOrderDetail.action";
constexpr const char* kStatusAction = "tabs_updateWJOrderStatus.action";

// Builds the item array, each item with price 10, amount 2, no colour and a blank size; three
// items therefore make 6 pieces. Some tests replace "amount": 2, and "price": 10 in this text, so
// the spacing is part of the contract.
std::string items(int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) {
        list += std::string(i == 0 ? "" : ",") + R"({"productName": "茶)" + std::to_string(i) +
                R"(", "price": 10, "amount": 2, "color": "", "size": " "})";
    }
    return list + "]";
}

// The total is a fixed figure that does not follow from the items, so a label showing it must have
// taken it from the reply. Mind the order of the arguments: payType comes before payStatus.
std::string detail(int status, int payType, int payStatus, int itemCount = 1) {
    return R"({"createDate": "2026-12-01 10:00:00", "status": )" + std::to_string(status) +
           R"(, "expressNO": "", "totalMoney": 1234567.89, "productOrderVOList": )" + items(itemCount) +
           R"(, "parent": {"orderNO": "WJ0001", "personName": "李茶友", "personMobilePhone": "13800001001",
              "personAddress": "杭州市龙井路1号", "postCode": "310000", "payType": )" +
           std::to_string(payType) + R"(, "payStatus": )" + std::to_string(payStatus) + "}}";
}

// An empty screen, recognised by its type when the detail has been popped.
struct OrderList final : VornBaseViewController {};

class OrderDetailTest : public testing::MallTest {
  protected:
    void SetUp() override {
        MallTest::SetUp();
        usePaymentRecord();
        logIn();
        registerScreen<OrderList>("OrderList");
    }
    // The detail pushed over an order list, as the list opens it.
    std::shared_ptr<MicroMallLayout1OrderDetailViewController> showDetail(const std::string& reply) {
        // The reply has to be in place before the push, since the screen asks for the order as it
        // opens. The record handed over supplies the id 7001 sent with the requests, while the
        // state shown comes from the reply.
        serveAction(kDetailAction, reply);
        showScreen<OrderList>("OrderList");
        auto screen = std::make_shared<MicroMallLayout1OrderDetailViewController>();
        screen->setDataInfo({{"id", "7001"}, {"status", 1}});
        navigation_->pushViewController(screen, false);
        settle();
        waitForReplies();
        return screen;
    }
};

TEST_F(OrderDetailTest, ActionsFollowStatePaymentAndPayType) {
    struct Case {
        int status;
        int payStatus;
        int payType;
        bool pay;
        bool cancel;
        double cancelX;
    };
    // Columns run status, payStatus, payType, unlike the arguments of detail(). Only {1, 0, 0} can
    // be paid, and there cancel stands at 170 beside the pay button; with pay hidden it moves to
    // 90. With payStatus 1, pay type 0 loses both buttons but pay type 3 keeps cancel. States 3
    // and 5 offer neither.
    const std::vector<Case> cases = {{1, 1, 0, false, false, 0}, {1, 1, 3, false, true, 90},
                                     {1, 0, 3, false, true, 90}, {1, 0, 0, true, true, 170},
                                     {3, 0, 0, false, false, 0}, {5, 0, 3, false, false, 0}};
    for (const Case& c : cases) {
        const auto screen = showDetail(detail(c.status, c.payType, c.payStatus));
        const std::string name =
            std::to_string(c.status) + "/" + std::to_string(c.payStatus) + "/" + std::to_string(c.payType);
        EXPECT_EQ(!screen->payAgainButton().isHidden(), c.pay) << name;
        EXPECT_EQ(!screen->cancelButton().isHidden(), c.cancel) << name;
        if (c.cancel) {
            EXPECT_EQ(screen->cancelButton().frame().x(), c.cancelX) << name;
        }
    }
}

TEST_F(OrderDetailTest, OneItemHasNoToggleAndThreeExpandAndCollapse) {
    auto screen = showDetail(detail(3, 0, 1, 1));
    EXPECT_TRUE(screen->items().externButtonView().isHidden());
    EXPECT_EQ(screen->items().totalPriceLabel().text(), "¥ 1234567.89");
    EXPECT_EQ(screen->statusLabel().text(), "已发货");
    EXPECT_EQ(screen->addressLabel().text(), "杭州市龙井路1号");
    EXPECT_FALSE(screen->scrollView().isHidden());
    auto cell = std::dynamic_pointer_cast<mall::MicroMallLayout1OrderDetailCell>(
        screen->items().dataTableView().cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    // The empty colour and the blank size " " both end up as an empty label.
    EXPECT_EQ(cell->colorLabel().text(), "");
    EXPECT_EQ(cell->sizeLabel().text(), "");
    // An item's price uses the full-width sign ￥, while the order's total above uses ¥. They are
    // different characters and must not be swapped here.
    EXPECT_EQ(cell->priceLabel().text(), "￥10.00");
    EXPECT_EQ(cell->amountLabel().text(), "2");

    screen = showDetail(detail(1, 0, 0, 3));
    EXPECT_FALSE(screen->items().externButtonView().isHidden());
    EXPECT_EQ(screen->items().externLabel().text(), "显示全部内容");
    EXPECT_EQ(screen->items().totalAmountLabel().text(), "6");
    // The collapsed height is the yardstick: expanded, the block must be more than twice as high,
    // and after collapsing it must return to exactly this value. Each slide is run to its end
    // before measuring.
    const double collapsed = screen->items().topView().frame().height();
    screen->externButtonAction();
    advance(mall::OrderItemsBlock::kSlideSeconds);
    EXPECT_EQ(screen->items().externLabel().text(), "隐藏部分内容");
    EXPECT_GT(screen->items().topView().frame().height(), collapsed * 2);
    screen->externButtonAction();
    advance(mall::OrderItemsBlock::kSlideSeconds);
    EXPECT_EQ(screen->items().topView().frame().height(), collapsed);
}

// The quantities are summed in 64 bits: two lines of 2,000,000,000 pieces make 4,000,000,000, and a sum
// past 64 bits says so instead of wrapping.
TEST_F(OrderDetailTest, TheQuantitiesOfTwoHugeLinesAreSummedWithoutWrapping) {
    // Both amounts are first turned into the marker AMOUNT, which is 6 characters long, and then
    // filled in one after the other; replacing the first leaves the second as the next match.
    // Should the item text change, find() would fail and replace() would throw.
    const auto withAmounts = [](const std::string& first, const std::string& second) {
        std::string reply = detail(1, 0, 0, 2);
        reply = platform::replaceAll(reply, R"("amount": 2,)", R"("amount": AMOUNT,)");
        reply.replace(reply.find("AMOUNT"), 6, first);
        reply.replace(reply.find("AMOUNT"), 6, second);
        return reply;
    };
    EXPECT_EQ(showDetail(withAmounts("2000000000", "2000000000"))->items().totalAmountLabel().text(),
              "4000000000");
    // The first amount is the largest signed 64-bit number, so adding 1 is the smallest sum that
    // no longer fits.
    EXPECT_EQ(showDetail(withAmounts("9223372036854775807", "1"))->items().totalAmountLabel().text(),
              "超出上限");
}

TEST_F(OrderDetailTest, ConfirmedCancelShowsTheToastThenPopsAndARefusalStays) {
    serveAction(kStatusAction, R"({"status": 0})");
    const auto screen = showDetail(detail(1, 0, 3));
    screen->cancelButtonDidSelected();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "取消当前订单?");
    // Button 1 confirms the question, and only then is a request sent. It asks for status 5.
    visibleAlert()->dismissWithClickedButtonIndex(1);
    waitForReplies();
    ASSERT_EQ(requestsOf(kStatusAction), 1U);
    EXPECT_EQ(server_.requestsFor(pathOf(kStatusAction)).back().queryValue("status"), "5");
    // The server shows and cancels an order only for a request that names its member.
    for (const char* action : {kDetailAction, kStatusAction}) {
        EXPECT_EQ(server_.requestsFor(pathOf(action)).back().queryValue("orderId"), "7001") << action;
        EXPECT_EQ(server_.requestsFor(pathOf(action)).back().queryValue("memberId"), "5001") << action;
    }
    EXPECT_EQ(screen->statusView()->msgLabel().text(), "订单取消失败");
    // Three seconds is well past the delay after which a successful cancel leaves the screen, so a
    // refusal that also started that delay would be noticed.
    advance(3);
    EXPECT_EQ(topScreen(), screen.get());

    serveAction(kStatusAction, R"({"status": 1})");
    screen->cancelButtonDidSelected();
    visibleAlert()->dismissWithClickedButtonIndex(1);
    waitForReplies();
    EXPECT_EQ(screen->statusView()->msgLabel().text(), "订单已取消");
    // The toast must still be readable at 1.4 seconds, and by 1.6 the screen must be gone.
    advance(1.4);
    EXPECT_EQ(topScreen(), screen.get());
    advance(0.2);
    settle();
    EXPECT_NE(dynamic_cast<OrderList*>(topScreen()), nullptr);
}

TEST_F(OrderDetailTest, PayHandsOverTheOrderNumberAndNamesAndAPaidResultReloads) {
    const auto screen = showDetail(detail(1, 0, 0, 3));
    screen->payButtonAction();
    const auto pending = AlipaySDK::defaultService().pendingPayment();
    ASSERT_TRUE(pending.has_value());
    // The order string is parsed back into its fields, so the test does not depend on their order
    // or quoting. The trade number joins the order number, project 1001 and a run of digits; the
    // names of all three items are joined with commas.
    const auto handedOver = SignedFields::parse(pending->orderString);
    ASSERT_TRUE(handedOver.has_value());
    const std::string trade = handedOver->field("out_trade_no").value_or("");
    EXPECT_TRUE(platform::regexMatches(trade, "^WJ0001_1001_[0-9]+$")) << trade;
    EXPECT_EQ(handedOver->field("subject"), "茶0,茶1,茶2");
    EXPECT_EQ(handedOver->field("body"), "茶0,茶1,茶2");
    EXPECT_EQ(handedOver->field("total_fee"), "1234567.89");

    // The paid reply replaces the first one before the payment finishes, because the success makes
    // the screen ask again. The result is signed with the private key that matches the public key
    // in the settings.
    serveAction(kDetailAction, detail(1, 0, 1, 3));
    ASSERT_TRUE(AlipaySDK::defaultService().finishPendingPayment(true, providerKeys().privateKey));
    EXPECT_EQ(visibleAlert()->message(), "支付成功");
    waitForReplies();
    // One request for opening and one for the reload. With payStatus now 1 and pay type 0, both
    // buttons go.
    EXPECT_EQ(requestsOf(kDetailAction), 2U);
    EXPECT_TRUE(screen->payAgainButton().isHidden());
    EXPECT_TRUE(screen->cancelButton().isHidden());
}

// An order whose total cannot be counted (past 9×10¹⁴, or past the largest order), is below zero or is no
// number, or that holds an item priced below zero or not at all, is never handed to the payment client:
// it would be paid as 0.00 or as a negative amount. The person is told why; a total below zero or none
// shows as not for sale.
TEST_F(OrderDetailTest, AnOrderWhoseAmountCannotBePaidIsRefusedWithTheReason) {
    struct Case {
        const char* total;
        const char* itemPrice;
        const char* totalText;
        const char* itemText;
        const char* refusal;
    };
    // Totals and prices are pasted into the JSON as they stand, which is why the text values carry
    // their own quotes. 200000000 can be counted but exceeds the largest order of 100000000.00, so
    // it is refused like 1e15. In the last three rows the total itself is acceptable, and the
    // item's price alone causes the refusal, which names the item.
    const std::vector<Case> cases = {
        {"1e15", "10", "超出上限", "￥10.00", "订单金额超过上限¥ 100000000.00,请减少购买数量"},
        {"200000000", "10", "超出上限", "￥10.00", "订单金额超过上限¥ 100000000.00,请减少购买数量"},
        {"-50", "10", "暂不出售", "￥10.00", "订单金额有误,无法支付"},
        {"\"abc\"", "10", "暂不出售", "￥10.00", "订单金额有误,无法支付"},
        {"null", "10", "暂不出售", "￥10.00", "订单金额有误,无法支付"},
        {"20", "-50", "¥ 20.00", "暂不出售", "商品\"茶0\"暂不出售,请从购物车删除后再下单"},
        {"20", "\"abc\"", "¥ 20.00", "暂不出售", "商品\"茶0\"暂不出售,请从购物车删除后再下单"},
        {"0", "\"NaN\"", "¥ 0.00", "暂不出售", "商品\"茶0\"暂不出售,请从购物车删除后再下单"},
    };
    for (const Case& testCase : cases) {
        std::string reply = detail(1, 0, 0);
        reply = platform::replaceAll(reply, "1234567.89", testCase.total);
        reply =
            platform::replaceAll(reply, R"("price": 10)", std::string(R"("price": )") + testCase.itemPrice);
        const auto screen = showDetail(reply);
        EXPECT_EQ(screen->items().totalPriceLabel().text(), testCase.totalText) << testCase.total;
        auto cell = std::dynamic_pointer_cast<mall::MicroMallLayout1OrderDetailCell>(
            screen->items().dataTableView().cellForRow({0, 0}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->priceLabel().text(), testCase.itemText) << testCase.total;

        screen->payButtonAction();
        // The refusal comes before anything is handed over, so the payment service holds no
        // pending payment.
        EXPECT_FALSE(AlipaySDK::defaultService().pendingPayment().has_value()) << testCase.total;
        ASSERT_NE(visibleAlert(), nullptr) << testCase.total;
        EXPECT_EQ(visibleAlert()->message(), testCase.refusal);
    }
}

TEST_F(OrderDetailTest, PayWhileLoggedOutSendsNothingToThePaymentClient) {
    const auto screen = showDetail(detail(1, 0, 0));
    // The member logs out after the order has loaded, so the pay button is still there and the
    // session has to be checked at the moment it is pressed.
    VornSessionCenter::defaultCenter().setLogin("demo", std::nullopt, false);
    screen->payButtonAction();
    EXPECT_FALSE(AlipaySDK::defaultService().pendingPayment().has_value());
}

}  // namespace
}  // namespace vorn
