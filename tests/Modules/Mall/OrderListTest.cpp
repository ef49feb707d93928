/*
 * Tests the order list screen and its rows against canned server replies. The JSON builders nest:
 * orders go into a payment group, groups into a page, and that text is what the served action
 * answers with. A reply has to be served before the screen is shown, because showing it sends the
 * first read and waits for the answer. Tests then look at the flattened data source or at a drawn
 * row. The last test skips server and list, and fills one cell twice by hand.
 */
#include "Classes/Modules/Mall/MallLook.h"
#include "Classes/Modules/Mall/MicroMallLayout1OrderCell.h"
#include "Classes/Modules/Mall/MicroMallLayout1OrderListViewController.h"
#include "tests/Modules/Mall/MallTest.h"

namespace vorn {
namespace {

using mall::MicroMallLayout1OrderCell;
using mall::MicroMallLayout1OrderListViewController;

constexpr const char* kListAction = "tabs_getWJOrderList.action";

// An order of `items` (pieces, price) with its state.
std::string order(const std::string& id, int status, const std::string& items,
                  const std::string& total = "12.5") {
    // `items` and `total` are spliced in as raw JSON, so a caller can pass "null" or "[]" for an
    // order without products. Payment fields are absent here because they belong to the group.
    return R"({"id": ")" + id + R"(", "status": )" + std::to_string(status) +
           R"(, "createDate": "2026-12-01 10:00:00", "totalMoney": )" + total +
           R"(, "productOrderVOList": )" + items + "}";
}
std::string group(int payType, int payStatus, const std::string& orders) {
    return R"({"payType": )" + std::to_string(payType) + R"(, "payStatus": )" + std::to_string(payStatus) +
           R"(, "children": [)" + orders + "]}";
}
std::string page(const std::string& groups, int current = 1, int count = 2) {
    return R"({"count": )" + std::to_string(count) + R"(, "pageCount": 10, "current": )" +
           std::to_string(current) + R"(, "pageList": [)" + groups + "]}";
}
// The pieces sum to 2 + 3 = 5, while the name and unit price a row shows are those of the first
// product. The second product has no image list at all, the first an empty one.
const std::string kTwoItems =
    R"([{"productName": "龙井", "price": 1234567.89, "amount": 2, "productImageVOList": []},
        {"productName": "碧螺春", "price": 1, "amount": 3}])";

class OrderListTest : public testing::MallTest {
  protected:
    // Log in and serve the reply before calling this; on return the first read has been answered.
    std::shared_ptr<MicroMallLayout1OrderListViewController> showList() {
        auto list =
            showScreen<MicroMallLayout1OrderListViewController>("MicroMallLayout1OrderListViewController");
        settle();
        waitForReplies();
        return list;
    }
    // The row as the list draws it; kept by the test, as a drawn row is kept by its list.
    MicroMallLayout1OrderCell& rowOf(MicroMallLayout1OrderListViewController& list, int index) {
        // A row of another type, or none, gives a null cast; a blank cell stands in for it, so the
        // reference returned is valid and the test can go on.
        auto cell = std::dynamic_pointer_cast<MicroMallLayout1OrderCell>(
            list.cellForRowAtIndex(list.dataTableView(), index));
        drawn_.push_back(cell ? cell : std::make_shared<MicroMallLayout1OrderCell>());
        return *drawn_.back();
    }

    // Holds shared pointers, so references handed out by rowOf stay valid when a later call makes
    // the vector grow.
    std::vector<std::shared_ptr<MicroMallLayout1OrderCell>> drawn_;
};

TEST_F(OrderListTest, GroupsAreFlattenedWithTheirPaymentAndStateWords) {
    usePaymentRecord();
    logIn();
    // Three groups hold 2 + 1 + 1 orders and become rows 0 to 3 in reply order.
    serveAction(kListAction, page(group(0, 1, order("1", 3, kTwoItems) + "," + order("2", 1, "null")) + "," +
                                  group(3, 0, order("3", 5, "[]")) + "," + group(0, 0, order("4", 9, "[]"))));
    const auto list = showList();

    const auto request = server_.requestsFor(pathOf(kListAction)).front();
    EXPECT_EQ(request.queryValue("projectId"), "1001");
    EXPECT_EQ(request.queryValue("memberId"), "5001");
    EXPECT_EQ(request.queryValue("current"), "1");
    ASSERT_EQ(list->dataSource().size(), 4U);
    // The order's own JSON has no payStatus, so this value can only have come down from its group.
    EXPECT_EQ(platform::integerForKey(list->dataSource()[1], "payStatus"), 1);

    MicroMallLayout1OrderCell& shipped = rowOf(*list, 0);
    EXPECT_EQ(shipped.statusLabel().text(), "已发货");
    EXPECT_EQ(shipped.statusLabel().textColor(), mall::shippedGreen());
    EXPECT_EQ(shipped.paystatusLabel().text(), "已支付,");
    EXPECT_EQ(shipped.paystatusLabel().textColor(), mall::shippedGreen());
    // The payment word ends exactly where the state word starts, and the state word ends at x =
    // 315, so the two labels read as one phrase set from the right.
    EXPECT_EQ(shipped.paystatusLabel().frame().x() + shipped.paystatusLabel().frame().width(),
              shipped.statusLabel().frame().x());
    EXPECT_EQ(shipped.statusLabel().frame().x() + shipped.statusLabel().frame().width(), 315);
    EXPECT_EQ(shipped.totalAmountLabel().text(), "5");
    EXPECT_EQ(shipped.priceLabel().text(), "￥1234567.89");
    EXPECT_EQ(shipped.nameLabel().text(), "龙井");
    EXPECT_EQ(shipped.totalPriceLabel().text(), "¥ 12.50");

    MicroMallLayout1OrderCell& unshipped = rowOf(*list, 1);  // same group, no items
    EXPECT_EQ(unshipped.statusLabel().text(), "未发货");
    EXPECT_EQ(unshipped.statusLabel().textColor(), platform::Color::black());
    EXPECT_EQ(unshipped.paystatusLabel().text(), "已支付,");
    EXPECT_EQ(unshipped.nameLabel().text(), "");
    EXPECT_EQ(unshipped.totalAmountLabel().text(), "");

    EXPECT_EQ(rowOf(*list, 2).paystatusLabel().text(), "");  // cash on delivery
    EXPECT_EQ(rowOf(*list, 2).statusLabel().text(), "已取消");
    EXPECT_EQ(rowOf(*list, 3).paystatusLabel().text(), "未支付,");
    EXPECT_EQ(rowOf(*list, 3).statusLabel().text(), "");  // an unknown state has no word
}

// Each quantity fits a signed 32-bit integer (at most 2,147,483,647), but their sum of
// 4,000,000,000 does not, so it must be added up in a wider type.
TEST_F(OrderListTest, TheQuantitiesOfTwoHugeLinesAreSummedWithoutWrapping) {
    logIn();
    serveAction(kListAction, page(group(3, 0, order("1", 1, R"([{"productName": "龙井", "amount": 2000000000},
                                                            {"productName": "碧螺春", "amount": 2000000000}])"))));
    const auto list = showList();
    EXPECT_EQ(rowOf(*list, 0).totalAmountLabel().text(), "4000000000");
    EXPECT_EQ(rowOf(*list, 0).amount(), 4'000'000'000);
}

// The same payment type and status give "已支付," in the first test, where a payment record is set
// up; here that call is left out.
TEST_F(OrderListTest, WithoutAPaymentRecordNoRowShowsAPaymentWord) {
    logIn();
    serveAction(kListAction, page(group(0, 1, order("1", 1, "[]"))));
    const auto list = showList();
    EXPECT_EQ(rowOf(*list, 0).paystatusLabel().text(), "");
}

TEST_F(OrderListTest, AppearingPullingAndPagingNeverShowAnOrderTwice) {
    logIn();
    // A count of 12 at 10 per page tells the list that a second page exists.
    serveAction(kListAction, page(group(0, 0, order("1", 1, "[]") + "," + order("2", 1, "[]")), 1, 12));
    const auto list = showList();
    list->viewWillAppear(false);  // back from the detail
    waitForReplies();
    EXPECT_EQ(list->dataSource().size(), 2U);

    // The next page repeats an order the first page ended with (an order was placed meanwhile).
    serveAction(kListAction, page(group(0, 0, order("2", 5, "[]") + "," + order("3", 1, "[]")), 2, 12));
    list->reloadMoreDataOfTableView(list->dataTableView());
    waitForReplies();
    ASSERT_EQ(list->dataSource().size(), 3U);
    // The repeated order keeps its place at index 1 but takes the newer state, 5 instead of 1;
    // hence 2 + 2 orders make 3 rows.
    EXPECT_EQ(platform::integerForKey(list->dataSource()[1], "status"), 5);

    // A pull reads from the first page and replaces what was loaded, so the three rows shrink to
    // the one served.
    serveAction(kListAction, page(group(0, 0, order("1", 1, "[]")), 1, 1));
    list->reloadDataOfTableView(list->dataTableView());
    waitForReplies();
    EXPECT_EQ(list->dataSource().size(), 1U);
}

TEST_F(OrderListTest, FailedReadKeepsTheRowsAndSaysSo) {
    logIn();
    serveAction(kListAction, page(group(0, 0, order("1", 1, "[]"))));
    const auto list = showList();
    // Set only after the first read has succeeded, so that there is a row to keep when the second
    // read fails.
    failAction(kListAction);
    list->viewWillAppear(false);
    waitForReplies();
    EXPECT_EQ(list->dataSource().size(), 1U);
    EXPECT_EQ(list->progressHUD()->status(), "暂无网络连接");
}

// The first order fills the labels, colours and piece count; the second has no products, no
// payment word and a state without a word, so whatever remains afterwards would be left over from
// the first.
TEST_F(OrderListTest, ReusedRowKeepsNothingOfTheOrderItShowedBefore) {
    usePaymentRecord();
    MicroMallLayout1OrderCell cell;
    platform::Dictionary paid = platform::parseJson(order("1", 3, kTwoItems));
    // The payment fields are added by hand because no list is there to copy them from a group.
    paid["payType"] = 0;
    paid["payStatus"] = 1;
    platform::Dictionary onDelivery = platform::parseJson(order("2", 7, "null"));
    onDelivery["payType"] = 3;
    cell.setDataInfo(paid);
    cell.setDataInfo(onDelivery);
    EXPECT_EQ(cell.statusLabel().text(), "");
    EXPECT_EQ(cell.statusLabel().textColor(), platform::Color::black());
    EXPECT_EQ(cell.paystatusLabel().text(), "");
    EXPECT_EQ(cell.nameLabel().text(), "");
    EXPECT_EQ(cell.priceLabel().text(), "");
    EXPECT_EQ(cell.totalAmountLabel().text(), "");
    EXPECT_EQ(cell.amount(), 0);
}

}  // namespace
}  // namespace vorn
