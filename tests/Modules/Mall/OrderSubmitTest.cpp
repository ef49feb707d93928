#include "Classes/Modules/Mall/AlipayOrder.h"
#include "Classes/Modules/Mall/MicroMallLayout1OrderSubmitViewController.h"
#include "Classes/Modules/Mall/OrderSubmission.h"
#include "Classes/Modules/Mall/OrderedLinesInCart.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/OrderedCartLines.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Foundation/DataFolder.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/FileFaults.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RsaSignature.h"
#include "Platform/Foundation/WriteRetry.h"
#include "tests/Modules/Mall/MallTest.h"
#include "tests/Support/RefusedWrites.h"

namespace vorn {
namespace {

using mall::MicroMallLayout1OrderSubmitViewController;
using platform::AlipaySDK;

constexpr const char* kPriceAction = "tabs_getWJProductList.action";
constexpr const char* kSaveAction = "tabs_saveBranchInfoOrderWithQuantity.action";

struct Cart final : VornBaseViewController {};

class OrderSubmitTest : public testing::MallTest {
  protected:
    void SetUp() override {
        MallTest::SetUp();
        registerScreen<Cart>("MicroMallLayout1CartViewController");
    }

    // The form pushed over a cart, as the cart opens it, handed the cart's lines.
    std::shared_ptr<MicroMallLayout1OrderSubmitViewController> showForm() {
        showScreen<Cart>("MicroMallLayout1CartViewController");
        auto form = std::make_shared<MicroMallLayout1OrderSubmitViewController>();
        form->setOrderList(VornCartDao::sharedDao().loadAllItems().value());
        navigation_->pushViewController(form, false);
        waitForReplies();
        return form;
    }
    static void fill(MicroMallLayout1OrderSubmitViewController& form, const std::string& name = "李茶友",
                     const std::string& mobile = "13800001001",
                     const std::string& address = "杭州市龙井路1号") {
        form.nameTextField().setText(name);
        form.mobileTextField().setText(mobile);
        form.addressTextField().setText(address);
    }
    std::string alertMessage() const {
        const platform::AlertView* alert = visibleAlert();
        return alert != nullptr ? alert->message() : std::string();
    }
    void answerAlert(const std::string& button) {
        platform::AlertView* alert = visibleAlert();
        ASSERT_NE(alert, nullptr) << "no alert to answer with " << button;
        ASSERT_TRUE(alert->tapButton(button));
        waitForReplies();
    }
    void servePrices(const std::string& json) { serveAction(kPriceAction, json); }
    // The cart's lines ordered with cash on delivery: the shop saves the order, but the cart's table
    // refuses to let the lines go.
    void orderCashOnDeliveryAsTheCartRefusesWrites() {
        const auto form = showForm();
        fill(*form);
        tap(form->orderButton());
        waitForReplies();
        testing::refuseWritesTo(DB::databasePath(), "tb_cart");
        answerAlert("购买");
    }
    platform::Dictionary sentSave() const {
        const auto requests = server_.requestsFor(pathOf(kSaveAction));
        platform::Dictionary sent = platform::Dictionary::object();
        if (!requests.empty()) {
            for (const auto& [key, value] : requests.back().query) {
                sent[key] = value;
            }
        }
        return sent;
    }
};

TEST(OrderSubmissionRules, ConsigneeChecksRunInOrder) {
    struct Case {
        mall::Consignee consignee;
        std::optional<std::string> problem;
    };
    const std::vector<Case> cases = {
        {{" ", "", "", ""}, "请输入收货人姓名"},
        {{"李", " \n", "", ""}, "请输入收货人电话"},
        {{"李", "10800001001", "", ""}, "请输入正确的电话号码"},
        {{"李", "1380000100", "", ""}, "请输入正确的电话号码"},
        {{"李", " 13800001001", "", ""}, "请输入正确的电话号码"},
        {{"李", "13800001001", "", "  "}, "请输入收货地址"},
        {{"李", "11800001001", "", "路"}, std::nullopt},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(mall::consigneeProblem(testCase.consignee), testCase.problem) << testCase.consignee.mobile;
    }
}

TEST(OrderSubmissionRules, MoneyIsWrittenFromCents) {
    EXPECT_EQ(mall::moneyText(0), "0.00");
    EXPECT_EQ(mall::moneyText(5), "0.05");
    EXPECT_EQ(mall::moneyText(-5), "-0.05");
    EXPECT_EQ(mall::moneyText(123456789), "1234567.89");
    EXPECT_EQ(mall::centsOf(platform::Dictionary("12.5")), 1250);
    EXPECT_EQ(mall::centsOf(platform::Dictionary(1234567.89)), 123456789);
    EXPECT_EQ(mall::centsOf(0.1 + 0.2), 30);
    // A sum the server did not give (nothing, or a word) is no amount at all, never 0.
    EXPECT_EQ(mall::centsOf(platform::Dictionary(nullptr)), std::nullopt);
    EXPECT_EQ(mall::centsOf(platform::Dictionary("abc")), std::nullopt);
    EXPECT_EQ(mall::centsOf(platform::Dictionary("0")), 0);
}

VornCartItem lineOf(double price, std::int64_t amount) {
    VornCartItem line;
    line.recordId = "2001";
    line.title = "龙井";
    line.price = price;
    line.amount = amount;
    return line;
}

// Products and sums of money and quantities never wrap: past 64 bits, or past the largest order the
// shop takes (100,000,000.00 without a build setting), they have no amount and the screens say so.
TEST(OrderSubmissionRules, MoneyAndQuantitiesAreCheckedAndBoundedNeverWrapped) {
    const VornCartItem twoBillionYuan = lineOf(2'000'000'000, 1);
    const VornCartItem twoBillionPieces = lineOf(0.01, 2'000'000'000);
    EXPECT_EQ(mall::lineCents(twoBillionYuan), std::nullopt);
    EXPECT_EQ(mall::totalCents({twoBillionYuan, twoBillionYuan}), std::nullopt);
    EXPECT_EQ(mall::totalPieces({twoBillionPieces, twoBillionPieces}), 4'000'000'000);
    EXPECT_EQ(mall::totalCents({twoBillionPieces, twoBillionPieces}), 40'000'000'00);
    EXPECT_EQ(mall::totalCents({lineOf(60'000'000, 1), lineOf(40'000'000, 1)}), 100'000'000'00);  // the bound
    EXPECT_EQ(mall::totalCents({lineOf(60'000'000, 1), lineOf(40'000'000.01, 1)}), std::nullopt);
    EXPECT_EQ(mall::lineCents(lineOf(9.0e14, 9'999'999)), std::nullopt);  // past 64 bits of cents
    EXPECT_EQ(mall::totalPieces({lineOf(1, INT64_MAX), lineOf(1, 1)}), std::nullopt);
    const platform::Dictionary items =
        platform::parseJson(R"([{"amount": 2000000000}, {"amount": "2000000000"}])");
    EXPECT_EQ(mall::totalPieces(items), 4'000'000'000);
    EXPECT_EQ(mall::moneyLabelText(std::nullopt), "超出上限");
    EXPECT_EQ(mall::piecesText(std::nullopt), "超出上限");
    EXPECT_EQ(mall::moneyLabelText(1250), "¥ 12.50");

    const auto refused = mall::orderSaveParameters({twoBillionYuan, twoBillionYuan},
                                                   {"李", "13800001001", "", "路"}, "1001", "5001", false);
    ASSERT_TRUE(std::holds_alternative<std::string>(refused));
    EXPECT_EQ(std::get<std::string>(refused), "订单金额超过上限¥ 100000000.00,请减少购买数量");
}

// A price that cannot be counted in cents is no amount (never 0, never free), and one below zero is a
// product the shop does not sell: its line counts in no total and its order is refused.
TEST(OrderSubmissionRules, UncountablePricesHaveNoAmountAndPricesBelowZeroAreNotForSale) {
    struct Case {
        double price;
        const char* unitText;
        const char* lineText;  // two pieces
    };
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {12.5, "¥ 12.50", "¥ 25.00"},
        {9.0e14 + 1, "超出上限", "超出上限"},
        {infinity, "超出上限", "超出上限"},
        {std::numeric_limits<double>::quiet_NaN(), "暂不出售", "暂不出售"},  // the shop gave no price
        {-50, "暂不出售", "暂不出售"},
        {-infinity, "暂不出售", "暂不出售"},
        {-0.004, "¥ 0.00", "¥ 0.00"},  // rounds to no cent at all
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(mall::priceLabelText(testCase.price), testCase.unitText) << testCase.price;
        EXPECT_EQ(mall::lineTotalText(lineOf(testCase.price, 2)), testCase.lineText) << testCase.price;
    }
    EXPECT_EQ(mall::centsOf(infinity), std::nullopt);
    EXPECT_EQ(mall::centsOf(platform::Dictionary("1e15")), std::nullopt);
    EXPECT_EQ(mall::priceLabelText(-50, "￥"), "暂不出售");
    EXPECT_EQ(mall::priceLabelText(8, "￥"), "￥8.00");

    EXPECT_EQ(mall::totalCents({lineOf(1.0e15, 1), lineOf(10, 1)}), std::nullopt);
    EXPECT_EQ(mall::orderRefusal({lineOf(1.0e15, 1)}), "订单金额超过上限¥ 100000000.00,请减少购买数量");
    VornCartItem sample = lineOf(-50, 1);
    sample.title = "样品";
    EXPECT_EQ(mall::totalCents({sample, lineOf(10, 1)}), 1000);
    EXPECT_EQ(mall::orderRefusal({lineOf(10, 1), sample}), "商品\"样品\"暂不出售,请从购物车删除后再下单");
    EXPECT_EQ(mall::orderRefusal({lineOf(10, 1)}), std::nullopt);
    const auto refused = mall::orderSaveParameters({lineOf(10, 1), sample}, {"李", "13800001001", "", "路"},
                                                   "1001", "5001", false);
    ASSERT_TRUE(std::holds_alternative<std::string>(refused));
    EXPECT_EQ(std::get<std::string>(refused), "商品\"样品\"暂不出售,请从购物车删除后再下单");
}

TEST(OrderSubmissionRules, SaveParametersKeepTheListsAlignedAndMarkMissingVariants) {
    VornCartItem tea;
    tea.recordId = "2001";
    tea.title = "龙井,特级";
    tea.price = 168;
    tea.amount = 2;
    tea.productCode = "TC2001";
    tea.color = "青";
    VornCartItem cake = tea;
    cake.recordId = "2002";
    cake.title = "绿豆糕";
    cake.price = 0.1;
    cake.amount = 3;
    cake.productCode = "TC2002";
    cake.color = " ";
    const mall::Consignee person{"李", "13800001001", "", "路"};

    const auto parameters = mall::orderSaveParameters({tea, cake}, person, "1001", "5001", false);
    const auto* sent = std::get_if<platform::Dictionary>(&parameters);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->size(), 15U);
    EXPECT_EQ(*sent, (platform::Dictionary{{"projectId", "1001"},
                                           {"productIds", "2001,2002"},
                                           {"productNames", "龙井，特级,绿豆糕"},
                                           {"prices", "168.00,0.10"},
                                           {"amount", "2,3"},
                                           {"totalMoney", "336.30"},
                                           {"memberId", "5001"},
                                           {"personName", "李"},
                                           {"personMobilePhone", "13800001001"},
                                           {"postCode", ""},
                                           {"personAddress", "路"},
                                           {"productCodes", "TC2001,TC2002"},
                                           {"payType", "3"},
                                           {"size", "@,@"},
                                           {"color", "青,@"}}));

    cake.productCode = "TC,2002";
    EXPECT_TRUE(std::holds_alternative<std::string>(
        mall::orderSaveParameters({tea, cake}, person, "1001", "5001", true)));
}

TEST(OrderSubmissionRules, PriceReplyOfNothingIsNoReplyAndAnEmptyListVanishesEveryLine) {
    VornCartItem tea;
    tea.recordId = "2001";
    EXPECT_FALSE(mall::readPriceReply(platform::Dictionary()).has_value());
    EXPECT_FALSE(mall::readPriceReply(platform::Dictionary::object()).has_value());
    const auto none = mall::readPriceReply(platform::Dictionary::array());
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->vanished({tea}).size(), 1U);
    const auto listed = mall::readPriceReply(platform::parseJson(R"([{"id": 2001, "price": "99.9"}])"));
    ASSERT_TRUE(listed.has_value());
    EXPECT_TRUE(listed->vanished({tea}).empty());
    EXPECT_EQ(listed->repriced({tea}).front().price, 99.9);
}

TEST_F(OrderSubmitTest, LoggedOutMemberGetsNoRequestAndFailedChecksAlertWithoutOne) {
    addLine("2001", "龙井", 168, 1);
    const auto form = showForm();
    fill(*form);
    tap(form->orderButton());
    tap(form->payButton());
    waitForReplies();
    EXPECT_EQ(requestsOf(kPriceAction), 0U);

    logIn();
    fill(*form, "李茶友", "10800001001");
    tap(form->orderButton());
    EXPECT_EQ(alertMessage(), "请输入正确的电话号码");
    answerAlert("确定");
    EXPECT_EQ(requestsOf(kPriceAction), 0U);
    EXPECT_EQ(form->mobileTextField().text(), "10800001001");  // kept as typed
}

TEST_F(OrderSubmitTest, VanishedProductsAreListedAndTheWarningGoesBackToTheCartWithTheLineStillThere) {
    addLine("2001", "龙井", 168, 1);
    addLine("2002", "碧螺春", 128, 1);
    logIn();
    servePrices(R"([{"id": "2001", "price": 150}])");
    const auto form = showForm();
    fill(*form);
    tap(form->orderButton());
    waitForReplies();

    EXPECT_EQ(server_.requestsFor(pathOf(kPriceAction)).front().queryValue("productIds"), "2001,2002");
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->front().price, 150);  // the server's price is kept
    const auto warnings = platform::findViewsByKind(*window_, "MicroMallNoOrderWarnView");
    ASSERT_EQ(warnings.size(), 1U);
    auto* warning = dynamic_cast<mall::MicroMallNoOrderWarnView*>(warnings.front());
    ASSERT_EQ(warning->lines().size(), 1U);
    EXPECT_EQ(warning->lines().front().title, "碧螺春");
    EXPECT_EQ(VornLocalManager::sharedManager().getDataByKey("receiveTel"), "13800001001");

    tap(warning->backButton());
    waitForReplies();
    EXPECT_TRUE(platform::findViewsByKind(*window_, "MicroMallNoOrderWarnView").empty());
    EXPECT_NE(dynamic_cast<Cart*>(topScreen()), nullptr);
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->size(), 2U);
    EXPECT_EQ(requestsOf(kSaveAction), 0U);
}

TEST_F(OrderSubmitTest, PriceReplyOfNothingFailsTheCheckInsteadOfVanishingEveryProduct) {
    addLine("2001", "龙井", 168, 1);
    logIn();
    servePrices("null");
    const auto form = showForm();
    fill(*form);
    tap(form->orderButton());
    waitForReplies();
    EXPECT_TRUE(platform::findViewsByKind(*window_, "MicroMallNoOrderWarnView").empty());
    EXPECT_EQ(form->progressHUD()->mark(), platform::ProgressHudMark::Error);
    EXPECT_FALSE(form->isSubmitting());
}

TEST_F(OrderSubmitTest, CashOnDeliveryConfirmsTheServersTotalSavesAndEmptiesTheCart) {
    addLine("2001", "龙井", 168, 2);
    addLine("2002", "碧螺春", 128, 1, "青");
    logIn();
    servePrices(R"([{"id": "2001", "price": "160"}, {"id": "2002", "price": 128}])");
    serveAction(kSaveAction, R"({"isSuccess": 1, "orderNO": "WJ0001", "reason": "", "msg": ""})");
    const auto form = showForm();
    EXPECT_TRUE(form->payButton().isHidden());  // no payment record: cash on delivery alone
    fill(*form);
    tap(form->orderButton());
    tap(form->orderButton());  // a second tap while the check is on its way sends nothing more
    waitForReplies();

    EXPECT_EQ(requestsOf(kPriceAction), 1U);
    EXPECT_EQ(alertMessage(), "您的订单总价为:¥ 448.00");
    answerAlert("购买");
    const platform::Dictionary sent = sentSave();
    EXPECT_EQ(platform::stringForKey(sent, "prices"), "160.00,128.00");
    EXPECT_EQ(platform::stringForKey(sent, "totalMoney"), "448.00");
    EXPECT_EQ(platform::stringForKey(sent, "size"), "@,@");
    EXPECT_EQ(platform::stringForKey(sent, "color"), "@,青");
    EXPECT_EQ(platform::stringForKey(sent, "payType"), "3");
    EXPECT_EQ(platform::stringForKey(sent, "memberId"), "5001");
    EXPECT_TRUE(VornCartDao::sharedDao().loadAllItems()->empty());
    EXPECT_EQ(alertMessage(), "订单提交成功");
    answerAlert("确定");
    EXPECT_NE(dynamic_cast<Cart*>(topScreen()), nullptr);
}

// Two lines of 2,000,000,000 at the server's prices: no total is shown or asked to confirm, nothing saved.
TEST_F(OrderSubmitTest, AnOrderPastTheLargestOrderIsRefusedWithAMessage) {
    addLine("2001", "龙井", 168, 1);
    addLine("2002", "碧螺春", 128, 1);
    logIn();
    servePrices(R"([{"id": "2001", "price": 2000000000}, {"id": "2002", "price": "2000000000"}])");
    const auto form = showForm();
    fill(*form);
    tap(form->orderButton());
    waitForReplies();

    EXPECT_EQ(alertMessage(), "订单金额超过上限¥ 100000000.00,请减少购买数量");
    EXPECT_EQ(form->total(), std::nullopt);
    EXPECT_EQ(form->items().totalPriceLabel().text(), "超出上限");
    answerAlert("确定");
    EXPECT_EQ(requestsOf(kSaveAction), 0U);
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->size(), 2U);
}

// The server's price that cannot be counted, that is below zero or that is no number at all, never
// reaches a confirmation or a save: the order is refused with the reason, and the cart keeps the server's
// price (or that it gave none) to show it.
TEST_F(OrderSubmitTest, AServerPriceThatCannotBeCountedOrIsBelowZeroRefusesTheOrder) {
    struct Case {
        const char* price;
        const char* refusal;
        const char* total;
    };
    const std::vector<Case> cases = {
        {"1000000000000000", "订单金额超过上限¥ 100000000.00,请减少购买数量", "超出上限"},
        {"\"1e400\"", "订单金额超过上限¥ 100000000.00,请减少购买数量", "超出上限"},
        {"-50", "商品\"龙井\"暂不出售,请从购物车删除后再下单", "¥ 128.00"},
        {"\"abc\"", "商品\"龙井\"暂不出售,请从购物车删除后再下单", "¥ 128.00"},
        {"\"NaN\"", "商品\"龙井\"暂不出售,请从购物车删除后再下单", "¥ 128.00"},
        {"null", "商品\"龙井\"暂不出售,请从购物车删除后再下单", "¥ 128.00"},
    };
    logIn();
    for (const Case& testCase : cases) {
        VornCartDao::sharedDao().clearAllItems();
        addLine("2001", "龙井", 168, 1);
        addLine("2002", "碧螺春", 128, 1);
        servePrices(std::string(R"([{"id": "2001", "price": )") + testCase.price +
                    R"(}, {"id": "2002", "price": 128}])");
        const auto form = showForm();
        fill(*form);
        tap(form->orderButton());
        waitForReplies();

        EXPECT_EQ(alertMessage(), testCase.refusal) << testCase.price;
        EXPECT_EQ(form->items().totalPriceLabel().text(), testCase.total) << testCase.price;
        answerAlert("确定");
        EXPECT_FALSE(form->isSubmitting());
        EXPECT_EQ(requestsOf(kSaveAction), 0U) << testCase.price;
        EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->size(), 2U);
    }
}

// The bound is the build's: a shop that takes larger orders sums the same two lines to its amount.
TEST_F(OrderSubmitTest, TheLargestOrderIsABuildSetting) {
    ASSERT_TRUE(
        platform::writePropertyList(bundle_.file("Settings.plist"), {{"LargestOrderAmount", 5000000000}}));
    addLine("2001", "龙井", 2'000'000'000, 1);
    addLine("2002", "碧螺春", 2'000'000'000, 1);
    logIn();
    servePrices(R"([{"id": "2001", "price": 2000000000}, {"id": "2002", "price": 2000000000}])");
    const auto form = showForm();
    EXPECT_EQ(form->items().totalPriceLabel().text(), "¥ 4000000000.00");
    fill(*form);
    tap(form->orderButton());
    waitForReplies();
    EXPECT_EQ(alertMessage(), "您的订单总价为:¥ 4000000000.00");
}

// An address too long for the request's address (the server answers 414) is told as such, not as a lost
// network, and what was typed stays in the form; the cart keeps its line.
TEST_F(OrderSubmitTest, AnAddressTooLongForTheRequestSaysSoAndStaysTyped) {
    addLine("2001", "龙井", 168, 1);
    logIn();
    servePrices(R"([{"id": "2001", "price": 168}])");
    server_.answerWithStatus(pathOf(kSaveAction), 414);
    const auto form = showForm();
    const std::string address(5000, 'x');
    fill(*form, "李茶友", "13800001001", address);
    tap(form->orderButton());
    waitForReplies();
    answerAlert("购买");
    EXPECT_EQ(requestsOf(kSaveAction), 1U);
    EXPECT_EQ(form->progressHUD()->mark(), platform::ProgressHudMark::Error);
    EXPECT_EQ(form->progressHUD()->status(), "内容太长，请删减后再试");
    EXPECT_EQ(form->addressTextField().text(), address);
    EXPECT_FALSE(form->isSubmitting());
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->size(), 1U);
}

TEST_F(OrderSubmitTest, RefusedSaveShowsTheReasonAndKeepsTheCart) {
    addLine("2001", "龙井", 168, 1);
    logIn();
    servePrices(R"([{"id": "2001", "price": 168}])");
    serveAction(kSaveAction, R"({"isSuccess": 0, "orderNO": "", "reason": "", "msg": "amout"})");
    const auto form = showForm();
    fill(*form);
    tap(form->orderButton());
    waitForReplies();
    answerAlert("购买");
    EXPECT_EQ(form->progressHUD()->status(), "库存不足");
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->size(), 1U);

    serveAction(kSaveAction, R"({"isSuccess": 0, "reason": " "})");
    tap(form->orderButton());
    waitForReplies();
    answerAlert("购买");
    EXPECT_EQ(form->progressHUD()->status(), "购买失败");
}

// The lines of a saved order that the cart's table will not let go (cash on delivery, or pay now) are
// taken out at the next try, after a pause; when that try fails too, the person is told they are still in
// the cart, and the tries go on until one succeeds.
TEST_F(OrderSubmitTest, OrderedLinesTheCartKeepsAreTriedAgainAndToldWhenStillThere) {
    usePaymentRecord();
    logIn();
    servePrices(R"([{"id": "2001", "price": 168}])");
    serveAction(kSaveAction, R"({"isSuccess": 1, "orderNO": "WJ0004"})");
    const auto cartLines = [] {
        return VornCartDao::sharedDao().loadAllItems()->size();
    };
    constexpr double kPause = platform::WriteRetry::kFirstPause.count();
    for (const bool payNow : {false, true}) {
        for (const int refusedTries : {1, 2}) {
            SCOPED_TRACE(platform::format("%@, %d refused tries", payNow ? "pay now" : "cash on delivery",
                                          refusedTries));
            addLine("2001", "龙井", 168, 1);
            const auto form = showForm();
            fill(*form);
            tap(payNow ? form->payButton() : form->orderButton());
            waitForReplies();
            testing::refuseWritesTo(DB::databasePath(), "tb_cart");
            answerAlert("购买");
            EXPECT_EQ(cartLines(), 1U);
            if (!payNow) {
                EXPECT_EQ(alertMessage(), "订单提交成功");
                answerAlert("确定");  // back to the cart: the tries go on without the form
            }
            if (refusedTries == 1) {
                testing::allowWritesTo(DB::databasePath(), "tb_cart");
            }
            advance(kPause);
            settle();
            if (refusedTries == 1) {
                EXPECT_EQ(cartLines(), 0U);
                EXPECT_EQ(visibleAlert(), nullptr);
                continue;
            }
            EXPECT_EQ(cartLines(), 1U);
            EXPECT_EQ(alertMessage(), "已下单的商品仍在购物车中，请勿重复下单");
            answerAlert("确定");
            testing::allowWritesTo(DB::databasePath(), "tb_cart");
            advance(2 * kPause);
            settle();
            EXPECT_EQ(cartLines(), 0U);
            EXPECT_EQ(visibleAlert(), nullptr);  // told once
        }
    }
}

// A removal still pending as the run ends gets its last try then: the ordered line leaves the cart
// rather than wait in it for the next run.
TEST_F(OrderSubmitTest, OrderedLinesStillPendingAreTakenOutAsTheRunEnds) {
    usePaymentRecord();
    logIn();
    servePrices(R"([{"id": "2001", "price": 168}])");
    serveAction(kSaveAction, R"({"isSuccess": 1, "orderNO": "WJ0005"})");
    addLine("2001", "龙井", 168, 1);
    orderCashOnDeliveryAsTheCartRefusesWrites();
    ASSERT_EQ(VornCartDao::sharedDao().loadAllItems()->size(), 1U);
    testing::allowWritesTo(DB::databasePath(), "tb_cart");
    VornCartDao::sharedDao().removePendingLinesAtTheEnd();
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->size(), 0U);
}

// The titles of the cart's lines, in order.
std::vector<std::string> cartTitles() {
    std::vector<std::string> titles;
    const std::vector<VornCartItem> lines = VornCartDao::sharedDao().loadAllItems().value();
    for (const VornCartItem& line : lines) {
        titles.push_back(line.title.value_or(""));
    }
    return titles;
}

// A removal waiting for its next try takes out a row only while it holds the ordered line: lines the
// person took out by hand meanwhile are done, and lines stored since under their freed row ids (the same
// product too, put in the cart after the order) stay.
TEST_F(OrderSubmitTest, AWaitingRemovalNeverTakesOutALineStoredSinceUnderAFreedRowId) {
    logIn();
    servePrices(R"([{"id": "2001", "price": 168}, {"id": "2002", "price": 20}])");
    serveAction(kSaveAction, R"({"isSuccess": 1, "orderNO": "WJ0006"})");
    const VornCartItem longjing = addLine("2001", "龙井", 168, 1);
    const VornCartItem biluochun = addLine("2002", "碧螺春", 20, 1);
    orderCashOnDeliveryAsTheCartRefusesWrites();
    answerAlert("确定");
    advance(platform::WriteRetry::kFirstPause.count());
    settle();
    ASSERT_EQ(alertMessage(), "已下单的商品仍在购物车中，请勿重复下单");
    answerAlert("确定");

    testing::allowWritesTo(DB::databasePath(), "tb_cart");
    VornCartDao& cart = VornCartDao::sharedDao();
    ASSERT_TRUE(cart.deleteItemById(longjing.ID));
    ASSERT_TRUE(cart.deleteItemById(biluochun.ID));
    const VornCartItem longjingAgain = addLine("2001", "龙井", 168, 2);
    const VornCartItem tieguanyin = addLine("2003", "安溪铁观音", 88, 1);
    ASSERT_EQ(longjingAgain.ID, longjing.ID);  // the freed row ids, given again
    ASSERT_EQ(tieguanyin.ID, biluochun.ID);
    advance(platform::WriteRetry::kLongestPause.count());
    settle();
    EXPECT_EQ(cartTitles(), (std::vector<std::string>{"龙井", "安溪铁观音"}));
    EXPECT_EQ(visibleAlert(), nullptr);
}

// Ordered lines the run could not take out of the cart (its last try failed, or it was ended before the
// next try) are noted beside the settings and taken out at the next start; a start that cannot take them
// out either says so at once, and the tries go on.
TEST_F(OrderSubmitTest, OrderedLinesLeftInTheCartByARunAreTakenOutOrToldAtTheNextStart) {
    const struct {
        const char* name;
        bool lastTryAtTheEnd;
        bool refusedAtTheStart;
    } cases[] = {
        {"ended before the next try", false, false},
        {"the last try at the end failed", true, false},
        {"the start cannot take them out either", true, true},
    };
    using Titles = std::vector<std::string>;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VornCartItem ordered = addLine("2001", "龙井", 168, 1);
        addLine("2009", "不在订单里的茶", 10, 1);
        testing::refuseWritesTo(DB::databasePath(), "tb_cart");
        mall::takeOrderedLinesOutOfCart({ordered});  // as the order form does once the order is saved
        if (c.lastTryAtTheEnd) {
            VornCartDao::sharedDao().removePendingLinesAtTheEnd();
        }
        ASSERT_EQ(cartTitles(), (Titles{"龙井", "不在订单里的茶"}));
        EXPECT_EQ(OrderedCartLines().lines().value().size(), 1U);  // on disk already: a kill loses nothing

        // The next run, on the same data.
        const std::string bundleFolder = platform::Environment::bundleFolder();
        const std::string dataFolder = platform::Environment::dataFolder();
        platform::Environment::configure(bundleFolder, dataFolder);
        showScreen<Cart>("MicroMallLayout1CartViewController");  // the start's window
        if (!c.refusedAtTheStart) {
            testing::allowWritesTo(DB::databasePath(), "tb_cart");
        }
        mall::takeEarlierOrderedLinesOutOfCart();
        settle();
        if (c.refusedAtTheStart) {
            EXPECT_EQ(cartTitles(), (Titles{"龙井", "不在订单里的茶"}));
            EXPECT_EQ(alertMessage(), "已下单的商品仍在购物车中，请勿重复下单");
            answerAlert("确定");
            testing::allowWritesTo(DB::databasePath(), "tb_cart");
            advance(platform::WriteRetry::kFirstPause.count());
            settle();
        }
        EXPECT_EQ(cartTitles(), Titles{"不在订单里的茶"});
        EXPECT_EQ(visibleAlert(), nullptr);
        VornCartDao::sharedDao().clearAllItems();
    }
}

// Ordered lines never go back to the cart without a word. A note of them that cannot be read at the
// start is said at once (they cannot be taken out), read again at the next try, and the lines taken
// out then. Lines that cannot be noted for the next start (a full disk) are said at once, and the log at
// the run's end says they could not be noted, never that the next start takes them out.
TEST_F(OrderSubmitTest, OrderedLinesNeverGoBackToTheCartWithoutAWord) {
    using Titles = std::vector<std::string>;
    const std::string note = platform::FileManager::defaultManager().libraryDirectory() + "/Preferences/" +
                             std::string(platform::kOrderedCartLinesFile);
    constexpr int kLasting = 1000;
    {
        SCOPED_TRACE("the note cannot be read at the start");
        const VornCartItem ordered = addLine("2001", "龙井", 168, 1);
        addLine("2009", "不在订单里的茶", 10, 1);
        testing::refuseWritesTo(DB::databasePath(), "tb_cart");
        mall::takeOrderedLinesOutOfCart({ordered});
        VornCartDao::sharedDao().removePendingLinesAtTheEnd();

        const std::string bundleFolder = platform::Environment::bundleFolder();
        const std::string dataFolder = platform::Environment::dataFolder();
        platform::Environment::configure(bundleFolder, dataFolder);
        showScreen<Cart>("MicroMallLayout1CartViewController");
        testing::allowWritesTo(DB::databasePath(), "tb_cart");
        platform::injectFileFault(platform::FileOperation::Open, note, EIO, kLasting);
        mall::takeEarlierOrderedLinesOutOfCart();
        settle();
        EXPECT_EQ(cartTitles(), (Titles{"龙井", "不在订单里的茶"}));
        EXPECT_EQ(alertMessage(), "已下单的商品仍在购物车中，请勿重复下单");
        answerAlert("确定");
        platform::clearFileFaults();
        advance(platform::WriteRetry::kFirstPause.count());
        settle();
        EXPECT_EQ(cartTitles(), Titles{"不在订单里的茶"});
        EXPECT_EQ(visibleAlert(), nullptr);
        VornCartDao::sharedDao().clearAllItems();
    }
    {
        SCOPED_TRACE("the disk is full as the order's lines leave the cart");
        showScreen<Cart>("MicroMallLayout1CartViewController");
        const VornCartItem ordered = addLine("2001", "龙井", 168, 1);
        testing::refuseWritesTo(DB::databasePath(), "tb_cart");
        platform::injectFileFault(platform::FileOperation::Write, note, ENOSPC, kLasting);
        mall::takeOrderedLinesOutOfCart({ordered});
        settle();
        EXPECT_EQ(alertMessage(), "已下单的商品仍在购物车中，请勿重复下单");
        answerAlert("确定");
        ::testing::internal::CaptureStderr();
        VornCartDao::sharedDao().removePendingLinesAtTheEnd();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("could not be noted for the next start"), std::string::npos) << log;
        EXPECT_EQ(log.find("the next start takes them out"), std::string::npos) << log;
        platform::clearFileFaults();
        testing::allowWritesTo(DB::databasePath(), "tb_cart");
    }
}

TEST_F(OrderSubmitTest, PayNowSavesThenPaysWithOneSignedTradeNumberUntilTheResultComes) {
    usePaymentRecord();
    addLine("2001", "龙井", 168, 1);
    addLine("2002", "碧螺春", 0.1, 3);
    logIn();
    servePrices(R"([{"id": "2001", "price": 168}, {"id": "2002", "price": 0.1}])");
    serveAction(kSaveAction, R"({"isSuccess": 1, "orderNO": "WJ0002"})");
    const auto form = showForm();
    EXPECT_FALSE(form->payButton().isHidden());
    EXPECT_EQ(form->orderButton().titleForState(platform::ControlState::Normal), "货到付款");
    fill(*form);
    tap(form->payButton());
    waitForReplies();
    answerAlert("购买");
    EXPECT_EQ(platform::stringForKey(sentSave(), "payType"), "0");
    EXPECT_TRUE(VornCartDao::sharedDao().loadAllItems()->empty());
    advance(MicroMallLayout1OrderSubmitViewController::kPayPanelSeconds);
    EXPECT_EQ(form->payView().alpha(), 1);
    EXPECT_EQ(form->label1().text(), "订单号：WJ0002");
    EXPECT_EQ(form->label2().text(), "¥ 168.30");

    tap(form->payOnlineButton());
    const auto first = SignedFields::parse(AlipaySDK::defaultService().pendingPayment()->orderString);
    advance(5);
    tap(form->payOnlineButton());  // before the result: the same trade again
    const auto pending = AlipaySDK::defaultService().pendingPayment();
    ASSERT_TRUE(pending.has_value());
    const auto handedOver = SignedFields::parse(pending->orderString);
    ASSERT_TRUE(first && handedOver);
    EXPECT_EQ(handedOver->field("out_trade_no"), first->field("out_trade_no"));
    EXPECT_TRUE(handedOver->field("out_trade_no")->starts_with("WJ0002_1001_"));
    EXPECT_EQ(handedOver->field("subject"), "龙井,碧螺春");
    EXPECT_EQ(handedOver->field("total_fee"), "168.30");
    EXPECT_TRUE(
        platform::verifyRsaSha1(handedOver->signedContent, handedOver->signature, merchantKeys().publicKey));

    ASSERT_TRUE(AlipaySDK::defaultService().finishPendingPayment(true, providerKeys().privateKey));
    EXPECT_EQ(alertMessage(), "支付成功");
    EXPECT_EQ(visibleAlert()->tag(), MicroMallLayout1OrderSubmitViewController::kResultAlertTag);
    answerAlert("确定");
    EXPECT_NE(dynamic_cast<Cart*>(topScreen()), nullptr);
}

TEST_F(OrderSubmitTest, AnyOtherPaymentOutcomeIsAFailureAndTheNextTapIsANewTrade) {
    usePaymentRecord();
    addLine("2001", "龙井", 168, 1);
    logIn();
    servePrices(R"([{"id": "2001", "price": 168}])");
    serveAction(kSaveAction, R"({"isSuccess": 1, "orderNO": "WJ0003"})");
    const auto form = showForm();
    fill(*form);
    tap(form->payButton());
    waitForReplies();
    answerAlert("购买");
    tap(form->payOnlineButton());
    const std::string firstTrade =
        *SignedFields::parse(AlipaySDK::defaultService().pendingPayment()->orderString)
             ->field("out_trade_no");
    ASSERT_TRUE(AlipaySDK::defaultService().finishPendingPayment(false, ""));
    EXPECT_EQ(alertMessage(), "支付失败");
    visibleAlert()->setHandler({});  // stay on the panel
    ASSERT_TRUE(visibleAlert()->tapButton("确定"));

    advance(2);
    tap(form->payOnlineButton());
    EXPECT_NE(
        SignedFields::parse(AlipaySDK::defaultService().pendingPayment()->orderString)->field("out_trade_no"),
        firstTrade);
}

}  // namespace
}  // namespace vorn
