// The demo's mall orders: what the order form saves, the order list and detail show it, a cancellation
// sticks, and every member sees only their own orders.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Platform/Foundation/Strings.h"
#include "apps/vornia-demo-server/MallOrders.h"
#include "tests/Support/TempFolder.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

// Drives MallOrders in process, with no HTTP in between: a test names an action and its
// parameters, and ask returns the reply as a Dictionary. GoogleTest builds a new fixture for each
// test, so the orders one test saves are not seen by another. Tests save through saveOrder or
// saveOrderWith, then look the order up in the list, because the order id they need for the detail
// and for a cancellation is read from there. The product list is written in SetUp, after orders_
// is constructed, so the tests rely on it being read later than that.
class MallOrdersTest : public ::testing::Test {
  protected:
    // Prices come in several shapes on purpose: text that is a number, a plain number, below zero,
    // huge, and text that is no number. Only 2001 and 2002 can be ordered; the other three are
    // there to be refused.
    void SetUp() override {
        fixtures_.write("tabs_getWJProductListByCategory.action.json",
                        R"({"pageList": [{"id": "2001", "productName": "龙井", "price": "168"},
                                         {"id": "2002", "productName": "碧螺春", "price": 0.1,
                                          "productImageVOList": [{"imageURL": "${SERVER}/tea2.png"}]},
                                         {"id": "2003", "productName": "旧茶", "price": -5},
                                         {"id": "2004", "productName": "贡茶", "price": 1e300},
                                         {"id": "2005", "productName": "荷花酥", "price": "abc"}]})");
    }

    // The callback in the request supplies the fixture reply for the action, and here it is empty,
    // so whatever a test reads was made by MallOrders itself.
    Dictionary ask(const std::string& action, const QueryParameters& parameters) {
        const auto reply = orders_.answer({action, parameters, [] {
                                               return Dictionary();
                                           }});
        // A non-fatal check: an unanswered action fails the test by name, and value_or then keeps
        // the helper from reading an empty optional.
        EXPECT_TRUE(reply.has_value()) << action;
        return reply.value_or(Dictionary());
    }
    // The amounts are matched by position to the product ids 2001 and 2002, so "2,3" orders two of
    // the first and three of the second.
    Dictionary saveOrder(const std::string& memberId, const std::string& amounts = "2,3") {
        return saveOrderWith({{"memberId", memberId}, {"amount", amounts}});
    }
    // Member 5001's order of two lines, with `changes` in place of its own parameters.
    Dictionary saveOrderWith(const std::map<std::string, std::string>& changes) {
        // The comma-separated lists run in parallel, one entry for each order line: the first line
        // is two of 2001 in colour 青, the second is three of 2002.
        std::map<std::string, std::string> parameters = {
            {"memberId", "5001"},     {"productIds", "2001,2002"},
            {"amount", "2,3"},        {"color", "青,@"},
            {"size", "@,@"},          {"payType", "3"},
            {"personName", "李茶友"}, {"personMobilePhone", "13800001001"}};
        // A name already in the form is replaced, and a new one is added. So "amount" changes the
        // order itself, while "prices" and "totalMoney" appear only in the tests that pass them.
        for (const auto& [name, value] : changes) {
            parameters[name] = value;
        }
        return ask("tabs_saveBranchInfoOrderWithQuantity.action",
                   QueryParameters(parameters.begin(), parameters.end()));
    }

    // Must stay declared before orders_, whose initializer calls fixtures_.path(): members are
    // initialized in the order of their declaration.
    testing::TempFolder fixtures_;
    // The second part is a callable that gives the server's address, which takes the place of
    // ${SERVER} in the product images.
    MallOrders orders_{RunRecordsSetup{fixtures_.path(), [] {
                                           return std::string("http://127.0.0.1:9");
                                       }}};
};

// Product 9999 is not in the catalogue and drops out of the reply, while 2005 is kept with a null
// price because "abc" is no number. The text "168" comes back as the number 168.0.
TEST_F(MallOrdersTest, PriceCheckListsOnlyProductsTheCatalogueSells) {
    EXPECT_EQ(ask("tabs_getWJProductList.action", {{"productIds", "2001,9999,2002,2005"}}),
              platform::parseJson(R"([{"id": "2001", "price": 168.0}, {"id": "2002", "price": 0.1},
                                      {"id": "2005", "price": null}])"));
    // Calls answer directly, since ask would fail the test on the empty optional that an action
    // outside the mall orders gives.
    EXPECT_FALSE(orders_
                     .answer({"tabs_getAnimation.action",
                              {},
                              [] {
                                  return Dictionary();
                              }})
                     .has_value());
}

TEST_F(MallOrdersTest, SavedOrderIsListedAndDetailedAndCanBeCancelledOnce) {
    const Dictionary saved = saveOrder("5001");
    ASSERT_EQ(platform::integerForKey(saved, "isSuccess"), 1);
    // A second member's order, which must not raise the count of 1 expected for member 5001.
    saveOrder("5002");

    const Dictionary page = ask("tabs_getWJOrderList.action", {{"memberId", "5001"}, {"current", "1"}});
    EXPECT_EQ(platform::integerForKey(page, "count"), 1);
    // The reply is nested: pageList holds the payment groups with their orderNO, a group's
    // children hold the orders, and an order's productOrderVOList holds its lines.
    const Dictionary& group = platform::valueAtIndex(platform::arrayForKey(page, "pageList"), 0);
    EXPECT_EQ(platform::stringForKey(group, "orderNO"), platform::stringForKey(saved, "orderNO"));
    const Dictionary& order = platform::valueAtIndex(platform::arrayForKey(group, "children"), 0);
    // 2 × 168 + 3 × 0.1 = 336.3, compared with no tolerance, so the saved total has to be the very
    // double that the literal gives.
    EXPECT_EQ(platform::doubleForKey(order, "totalMoney"), 336.3);
    const Dictionary& second = platform::valueAtIndex(platform::arrayForKey(order, "productOrderVOList"), 1);
    EXPECT_EQ(platform::stringForKey(
                  platform::valueAtIndex(platform::arrayForKey(second, "productImageVOList"), 0), "imageURL"),
              "http://127.0.0.1:9/tea2.png");
    const std::string orderId = platform::stringForKey(order, "id");

    const Dictionary detail =
        ask("tabs_getWJOrderDetail.action", {{"orderId", orderId}, {"memberId", "5001"}});
    EXPECT_EQ(platform::stringForKey(platform::dictionaryForKey(detail, "parent"), "personName"), "李茶友");
    EXPECT_EQ(platform::stringForKey(
                  platform::valueAtIndex(platform::arrayForKey(detail, "productOrderVOList"), 0), "color"),
              "青");

    // Sends the same cancellation each time, so the two different answers below can come only from
    // the state of the order.
    const auto cancel = [&] {
        return ask("tabs_updateWJOrderStatus.action",
                   {{"orderId", orderId}, {"status", "5"}, {"memberId", "5001"}});
    };
    // The first call cancels and answers 1; the second finds the order already cancelled and
    // answers 0, leaving status 5 in place.
    EXPECT_EQ(cancel(), Dictionary({{"status", 1}}));
    EXPECT_EQ(cancel(), Dictionary({{"status", 0}}));
    EXPECT_EQ(
        platform::integerForKey(
            ask("tabs_getWJOrderDetail.action", {{"orderId", orderId}, {"memberId", "5001"}}), "status"),
        5);
    // An unknown order is still answered, with an empty object, so ask does not fail here.
    EXPECT_EQ(ask("tabs_getWJOrderDetail.action", {{"orderId", "404"}, {"memberId", "5001"}}),
              Dictionary::object());
}

// An order is neither shown nor cancelled for a request that names another member, or none, or no order.
TEST_F(MallOrdersTest, AnOrderIsShownAndCancelledOnlyForARequestNamingItsOwnMember) {
    saveOrder("5001");
    const Dictionary page = ask("tabs_getWJOrderList.action", {{"memberId", "5001"}, {"current", "1"}});
    const Dictionary& group = platform::valueAtIndex(platform::arrayForKey(page, "pageList"), 0);
    const std::string orderId =
        platform::stringForKey(platform::valueAtIndex(platform::arrayForKey(group, "children"), 0), "id");

    // In turn: another member, an empty member, no member at all, and the right member without an
    // order id.
    const std::vector<QueryParameters> refused = {
        {{"orderId", orderId}, {"memberId", "5002"}},
        {{"orderId", orderId}, {"memberId", ""}},
        {{"orderId", orderId}},
        {{"memberId", "5001"}},
    };
    for (std::size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ask("tabs_getWJOrderDetail.action", refused[i]), Dictionary::object());
        // A copy, as the list is const and the detail request above goes out without a status.
        QueryParameters cancel = refused[i];
        cancel.emplace("status", "5");
        EXPECT_EQ(ask("tabs_updateWJOrderStatus.action", cancel), Dictionary({{"status", 0}}));
    }
    EXPECT_EQ(
        platform::integerForKey(
            ask("tabs_getWJOrderDetail.action", {{"orderId", orderId}, {"memberId", "5001"}}), "status"),
        1);  // still not cancelled
    // The owner's own request then succeeds, which shows that the refusals came from what the
    // requests named and not from an order that could not be cancelled.
    EXPECT_EQ(
        ask("tabs_updateWJOrderStatus.action", {{"orderId", orderId}, {"status", "5"}, {"memberId", "5001"}}),
        Dictionary({{"status", 1}}));
}

// An order's id is long and random: numbers tried one after another (or an id with a digit changed) read
// nothing and cancel nothing, even for a member who has orders.
TEST_F(MallOrdersTest, AGuessedOrderIdReadsAndCancelsNothing) {
    saveOrder("5001");
    saveOrder("5002");
    std::map<std::string, std::string> ids;  // by member
    for (const char* member : {"5001", "5002"}) {
        const Dictionary page = ask("tabs_getWJOrderList.action", {{"memberId", member}, {"current", "1"}});
        const Dictionary& group = platform::valueAtIndex(platform::arrayForKey(page, "pageList"), 0);
        ids[member] =
            platform::stringForKey(platform::valueAtIndex(platform::arrayForKey(group, "children"), 0), "id");
    }
    // Fatal, because the checks below treat the two ids as two separate orders.
    ASSERT_NE(ids["5001"], ids["5002"]);
    for (const auto& [member, id] : ids) {
        EXPECT_GE(id.size(), 32u) << id;
    }
    // With 6990 to 7099 and the near miss this makes 4 + 110 + 1 = 115 guesses, the empty id among
    // them.
    std::vector<std::string> guesses = {"", "0", "1", "2"};
    for (int number = 6990; number < 7100; ++number) {
        guesses.push_back(std::to_string(number));
    }
    std::string nearMiss = ids["5001"];
    // The last character becomes '0', or '1' if it was '0' already, so the near miss always
    // differs from the real id in exactly one place.
    nearMiss.back() = nearMiss.back() == '0' ? '1' : '0';
    guesses.push_back(nearMiss);
    for (const std::string& guess : guesses) {
        SCOPED_TRACE(guess);
        EXPECT_EQ(ask("tabs_getWJOrderDetail.action", {{"orderId", guess}, {"memberId", "5001"}}),
                  Dictionary::object());
        EXPECT_EQ(ask("tabs_updateWJOrderStatus.action",
                      {{"orderId", guess}, {"status", "5"}, {"memberId", "5001"}}),
                  Dictionary({{"status", 0}}));
    }
    // Both orders still have status 1, so no guess cancelled the member's own order or the other
    // member's.
    for (const auto& [member, id] : ids) {
        EXPECT_EQ(platform::integerForKey(
                      ask("tabs_getWJOrderDetail.action", {{"orderId", id}, {"memberId", member}}), "status"),
                  1);
    }
}

// The payment service's notice marks the order's payment group paid, as the business's server would; a
// notice of another amount, another order or a trade not paid changes nothing.
TEST_F(MallOrdersTest, APaidTradesNoticeMarksItsOrderPaid) {
    const std::string orderNo = platform::stringForKey(saveOrder("5001"), "orderNO");  // 2 × 168 + 3 × 0.1
    // The trade number is the order number followed by two more parts joined with underscores, so
    // the order has to be found from the front part of it. The answer is the plain word "success"
    // or "fail".
    const auto notice = [this](const std::string& tradeNo, const std::string& status,
                               const std::string& fee) {
        return platform::stringForKey(
            ask(kPaymentNoticeAction,
                {{"out_trade_no", tradeNo}, {"trade_status", status}, {"total_fee", fee}}),
            "result");
    };
    // Reads the status from the first group of a newly requested list, so it shows what is stored
    // and not what the notice answered.
    const auto payStatus = [this] {
        const Dictionary page = ask("tabs_getWJOrderList.action", {{"memberId", "5001"}, {"current", "1"}});
        return platform::integerForKey(platform::arrayForKey(page, "pageList").at(0), "payStatus");
    };
    // Each of the four notices has one thing wrong: the amount, the trade status, the order
    // number, or an empty trade number. The check after them comes before the good notice, so a
    // payment wrongly recorded would show.
    EXPECT_EQ(notice(orderNo + "_1001_1765000000", "TRADE_SUCCESS", "0.01"), "fail");
    EXPECT_EQ(notice(orderNo + "_1001_1765000000", "WAIT_BUYER_PAY", "336.30"), "fail");
    EXPECT_EQ(notice("WJ0_1001_1765000000", "TRADE_SUCCESS", "336.30"), "fail");
    EXPECT_EQ(notice("", "TRADE_SUCCESS", "336.30"), "fail");
    EXPECT_EQ(payStatus(), 0);

    // The trade number is the one refused twice above: a refused notice does not stop a later
    // correct one for the same trade.
    EXPECT_EQ(notice(orderNo + "_1001_1765000000", "TRADE_SUCCESS", "336.30"), "success");
    EXPECT_EQ(payStatus(), 1);
    const std::string orderId = platform::stringForKey(
        platform::arrayForKey(
            platform::arrayForKey(ask("tabs_getWJOrderList.action", {{"memberId", "5001"}, {"current", "1"}}),
                                  "pageList")
                .at(0),
            "children")
            .at(0),
        "id");
    // The payment belongs to the group, so the order's detail shows it under "parent" and not on
    // the order itself.
    EXPECT_EQ(platform::integerForKey(
                  ask("tabs_getWJOrderDetail.action", {{"orderId", orderId}, {"memberId", "5001"}})["parent"],
                  "payStatus"),
              1);
}

// What the order costs is the server's to say, but a request whose prices or total are below zero, endless
// or no plain number is refused as the business's server refuses it, and so is a product the catalogue
// prices below zero or past counting; pieces are whole numbers. A refused order is not kept.
TEST_F(MallOrdersTest, SaveIsRefusedForMoneyBelowZeroOrPastCounting) {
    // A refusal explains itself in one of two fields: money and products in "reason", amounts in
    // "msg". The other field is expected to be empty.
    struct Case {
        std::map<std::string, std::string> changes;
        const char* reason;
        const char* message;
    };
    // Each case changes one parameter of a sound order. "1e400" is beyond the range of a double,
    // "168.00abc" starts as a valid number, and "168.00," leaves the second price empty. The price
    // 1e300 of product 2004 does fit a double, so a check for infinity alone would let it through.
    // Among the amounts, "1e3" is refused although it equals a whole number.
    const Case cases[] = {
        {{{"prices", "-168.00,0.10"}}, "订单金额有误", ""},
        {{{"prices", "168.00,inf"}}, "订单金额有误", ""},
        {{{"prices", "nan,0.10"}}, "订单金额有误", ""},
        {{{"prices", "1e400,0.10"}}, "订单金额有误", ""},
        {{{"prices", "168.00abc,0.10"}}, "订单金额有误", ""},
        {{{"prices", "168.00,"}}, "订单金额有误", ""},
        {{{"totalMoney", "-336.30"}}, "订单金额有误", ""},
        {{{"totalMoney", "-inf"}}, "订单金额有误", ""},
        {{{"productIds", "2001,2003"}}, "商品\"旧茶\"暂不出售", ""},
        {{{"productIds", "2004,2002"}}, "商品\"贡茶\"暂不出售", ""},
        {{{"productIds", "2005,2002"}}, "商品\"荷花酥\"暂不出售", ""},
        {{{"amount", "2,1.5"}}, "", "amout"},
        {{{"amount", "2,inf"}}, "", "amout"},
        {{{"amount", "2,1e3"}}, "", "amout"},
    };
    for (const Case& c : cases) {
        // Each case holds exactly one change, so the first entry exists and its value identifies
        // the case in a failure.
        SCOPED_TRACE(c.changes.begin()->second);
        const Dictionary refused = saveOrderWith(c.changes);
        EXPECT_EQ(platform::integerForKey(refused, "isSuccess"), 0);
        EXPECT_EQ(platform::stringForKey(refused, "reason"), c.reason);
        EXPECT_EQ(platform::stringForKey(refused, "msg"), c.message);
    }
    // Asked once after all the cases: a single refused order that was kept would make the count 1.
    EXPECT_EQ(platform::integerForKey(ask("tabs_getWJOrderList.action", {{"memberId", "5001"}}), "count"), 0);

    // What the application sends for a sound order is saved, at the server's prices.
    const Dictionary saved = saveOrderWith({{"prices", "168.00,0.10"}, {"totalMoney", "336.30"}});
    EXPECT_EQ(platform::integerForKey(saved, "isSuccess"), 1);
}

// A payment notice whose amount is below zero, endless or no plain number pays nothing.
TEST_F(MallOrdersTest, APaymentNoticeOfAnUncountableAmountPaysNothing) {
    // A real order's trade number with a paid status, so the amount is the only reason left for a
    // refusal.
    const std::string tradeNo = platform::stringForKey(saveOrder("5001"), "orderNO") + "_1001_1765000000";
    // "336.30abc" begins with the right amount, so it is refused only if the whole text has to be
    // a number.
    for (const char* fee : {"-336.30", "inf", "nan", "336.30abc", "", "1e400"}) {
        SCOPED_TRACE(fee);
        EXPECT_EQ(platform::stringForKey(
                      ask(kPaymentNoticeAction,
                          {{"out_trade_no", tradeNo}, {"trade_status", "TRADE_SUCCESS"}, {"total_fee", fee}}),
                      "result"),
                  "fail");
    }
    const Dictionary page = ask("tabs_getWJOrderList.action", {{"memberId", "5001"}, {"current", "1"}});
    EXPECT_EQ(platform::integerForKey(platform::arrayForKey(page, "pageList").at(0), "payStatus"), 0);
}

// A hundred pieces are refused with the same "msg" as a malformed amount, while the three pieces
// of the usual order pass. Neither refusal leaves an order in the member's list.
TEST_F(MallOrdersTest, SaveIsRefusedWithoutAMemberOrBeyondTheStock) {
    EXPECT_EQ(platform::integerForKey(saveOrder(""), "isSuccess"), 0);
    EXPECT_EQ(platform::stringForKey(saveOrder("5001", "2,100"), "msg"), "amout");
    EXPECT_EQ(platform::integerForKey(ask("tabs_getWJOrderList.action", {{"memberId", "5001"}}), "count"), 0);
}

}  // namespace
}  // namespace vorn::demo
