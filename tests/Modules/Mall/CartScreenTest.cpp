#include <algorithm>
#include <functional>
#include <utility>

#include "Classes/Modules/Mall/MicroMallLayout1CartViewController.h"
#include "Classes/Modules/Mall/Money.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Toolbar.h"
#include "Platform/UI/Touch.h"
#include "tests/Modules/Mall/MallTest.h"
#include "tests/Support/FailingRead.h"
#include "tests/Support/RefusedWrites.h"

namespace vorn {
namespace {

using mall::MicroMallLayout1CartCell;
using mall::MicroMallLayout1CartViewController;

struct ProductDetail final : VornBaseViewController, ProductIdReceiver {
    void setProductId(const std::string& productId) override { shownProduct = productId; }
    std::string shownProduct;
};

struct OrderForm final : VornBaseViewController, OrderListReceiver {
    void setOrderList(const std::vector<VornCartItem>& lines) override { ordered = lines; }
    std::vector<VornCartItem> ordered;
};

class CartScreenTest : public testing::MallTest {
  protected:
    std::shared_ptr<MicroMallLayout1CartViewController> showCart() {
        auto cart = showScreen<MicroMallLayout1CartViewController>("MicroMallLayout1CartViewController");
        settle();
        return cart;
    }
    static MicroMallLayout1CartCell& rowOf(MicroMallLayout1CartViewController& cart, int row) {
        auto cell =
            std::dynamic_pointer_cast<MicroMallLayout1CartCell>(cart.dataTableView().cellForRow({0, row}));
        EXPECT_TRUE(cell) << "row " << row << " is not shown";
        static MicroMallLayout1CartCell none;
        return cell ? *cell : none;
    }
    // The cart's table read through a connection opened while the `nth` read from now on fails, `times`
    // in a row.
    static void whileReadsFail(int nth, int times, const std::function<void()>& action) {
        const testing::FailingRead reads(nth, times);
        auto database = std::make_shared<platform::Database>(DB::databasePath());
        ASSERT_TRUE(database->open());
        VornCartDao::sharedDao().setDb(std::move(database));
        action();
    }
    void swipeRow(MicroMallLayout1CartViewController& cart, int row, platform::SwipeDirection direction) {
        platform::swipe(rowOf(cart, row).moveView(), direction);
        advance(MicroMallLayout1CartCell::kSlideSeconds);
        settle();
    }
};

TEST_F(CartScreenTest, TypedQuantitiesAreClampedStoredAndTotalled) {
    const VornCartItem line = addLine("2001", "西湖龙井", 12.5, 2);
    const auto cart = showCart();
    struct Case {
        const char* typed;
        std::int64_t stored;
        const char* total;
    };
    const std::vector<Case> cases = {{"0", 1, "¥ 12.50"},
                                     {"-3", 1, "¥ 12.50"},
                                     {"abc", 1, "¥ 12.50"},
                                     {"", 1, "¥ 12.50"},
                                     {"12345", 9999, "¥ 124987.50"},
                                     {"7", 7, "¥ 87.50"},
                                     {"99999999999999999999999", 9999, "¥ 124987.50"}};
    for (const Case& testCase : cases) {
        platform::TextField& field = rowOf(*cart, 0).amountTextField();
        ASSERT_TRUE(field.becomeFirstResponder());
        EXPECT_TRUE(cart->actionIndexPath().has_value()) << testCase.typed;
        EXPECT_FALSE(cart->protectView().isHidden());
        field.setText(testCase.typed);
        field.resignFirstResponder();

        EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->front().amount, testCase.stored) << testCase.typed;
        EXPECT_EQ(cart->totalPriceLabel().text(), testCase.total) << testCase.typed;
        EXPECT_EQ(rowOf(*cart, 0).amountTextField().text(), std::to_string(testCase.stored));
        EXPECT_FALSE(cart->actionIndexPath().has_value());
        EXPECT_TRUE(cart->protectView().isHidden());
    }
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->front().ID, line.ID);
}

// A tap on the quantity selects it whole, so what is typed replaces it: 1, then 3, gives 3 (not 13);
// a key deleted first empties the field instead of taking one digit.
TEST_F(CartScreenTest, TappingTheQuantitySelectsItSoTypingReplacesIt) {
    addLine("2001", "西湖龙井", 12.5, 1);
    const auto cart = showCart();
    platform::TextField& field = rowOf(*cart, 0).amountTextField();
    ASSERT_TRUE(platform::tap(field));
    ASSERT_TRUE(field.isFirstResponder());
    ASSERT_TRUE(platform::typeText("3"));
    EXPECT_EQ(field.text(), "3");
    ASSERT_TRUE(platform::typeText("5"));
    EXPECT_EQ(field.text(), "35");
    field.resignFirstResponder();
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->front().amount, 35);

    platform::TextField& again = rowOf(*cart, 0).amountTextField();
    ASSERT_TRUE(platform::tap(again));
    again.deleteBackward();
    EXPECT_EQ(again.text(), "");
    ASSERT_TRUE(platform::typeText("2"));
    again.resignFirstResponder();
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->front().amount, 2);
}

// The return key ends the quantity's editing as the keyboard bar's button does: the quantity is stored
// and totalled, and the cover and the keyboard go.
TEST_F(CartScreenTest, TheReturnKeyAndTheBarButtonBothEndTheQuantitysEditing) {
    addLine("2001", "西湖龙井", 12.5, 1);
    const auto cart = showCart();
    const std::vector<std::pair<const char*, std::function<void(platform::TextField&)>>> ways = {
        {"return key",
         [](platform::TextField& field) {
             EXPECT_TRUE(field.pressReturn());
         }},
        {"bar button",
         [](platform::TextField& field) {
             const auto bar = std::dynamic_pointer_cast<platform::Toolbar>(field.inputAccessoryView());
             ASSERT_NE(bar, nullptr);
             ASSERT_EQ(bar->buttons().size(), 1u);
             EXPECT_TRUE(platform::tap(*bar->buttons().front()));
         }},
    };
    std::int64_t typed = 6;
    for (const auto& [way, end] : ways) {
        SCOPED_TRACE(way);
        platform::TextField& field = rowOf(*cart, 0).amountTextField();
        ASSERT_TRUE(platform::tap(field));
        ASSERT_NE(window_->keyboard(), nullptr);
        ASSERT_TRUE(platform::typeText(std::to_string(++typed)));
        end(field);
        settle();
        EXPECT_FALSE(rowOf(*cart, 0).amountTextField().isFirstResponder());
        EXPECT_EQ(window_->keyboard(), nullptr);
        EXPECT_TRUE(cart->protectView().isHidden());
        EXPECT_FALSE(cart->actionIndexPath().has_value());
        EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->front().amount, typed);
        EXPECT_EQ(cart->totalPriceLabel().text(), typed == 7 ? "¥ 87.50" : "¥ 100.00");
    }
}

TEST_F(CartScreenTest, TotalsAreCountedInCentsAndEachRowShowsItsLine) {
    addLine("2001", "碧螺春", 0.1, 3, std::nullopt, "大罐");
    addLine("2002", "铁观音", 19.99, 7, "青");
    addLine("2003", "大红袍", 1234567.89, 1);
    const auto cart = showCart();

    EXPECT_EQ(cart->totalPriceLabel().text(), "¥ 1234708.12");
    MicroMallLayout1CartCell& first = rowOf(*cart, 0);
    EXPECT_EQ(first.label2().text(), "¥ 0.10");
    EXPECT_EQ(first.totalPriceLabel().text(), "¥ 0.30");
    EXPECT_EQ(first.colorLabel().text(), "");
    EXPECT_EQ(first.sizeLabel().text(), "尺寸:大罐");
    EXPECT_EQ(first.sizeLabel().frame().y(),
              first.label1().frame().y() + first.label1().frame().height() + 2);
    MicroMallLayout1CartCell& second = rowOf(*cart, 1);
    EXPECT_EQ(second.colorLabel().text(), "颜色:青");
    EXPECT_EQ(second.totalPriceLabel().text(), "¥ 139.93");
    EXPECT_EQ(rowOf(*cart, 2).label2().text(), "¥ 1234567.89");
}

TEST_F(CartScreenTest, SwipeRevealsDeleteOnOneRowWhichATapOnlyClosesAndDeleteRemovesTheLine) {
    addLine("2001", "碧螺春", 10, 1);
    addLine("2002", "铁观音", 20, 1);
    registerScreen<ProductDetail>("QuonProductListLayout1DetailViewController");
    const auto cart = showCart();

    swipeRow(*cart, 1, platform::SwipeDirection::Left);
    ASSERT_TRUE(cart->actionIndexPath().has_value());
    EXPECT_EQ(cart->actionIndexPath()->row, 1);
    EXPECT_TRUE(rowOf(*cart, 1).showDelete());
    EXPECT_EQ(rowOf(*cart, 1).moveView().frame().x(), -MicroMallLayout1CartCell::kDeleteWidth);
    EXPECT_FALSE(rowOf(*cart, 0).editView().isUserInteractionEnabled());

    tap(rowOf(*cart, 0).hideButton());  // only closes
    EXPECT_FALSE(cart->actionIndexPath().has_value());
    EXPECT_EQ(topScreen(), cart.get());
    EXPECT_EQ(rowOf(*cart, 1).moveView().frame().x(), 0);
    EXPECT_TRUE(rowOf(*cart, 0).editView().isUserInteractionEnabled());

    tap(rowOf(*cart, 0).hideButton());  // now opens the product
    settle();
    auto* detail = dynamic_cast<ProductDetail*>(topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->shownProduct, "2001");
    navigation_->popViewController(false);
    settle();

    swipeRow(*cart, 0, platform::SwipeDirection::Left);
    tap(rowOf(*cart, 0).deleteButton());
    EXPECT_EQ(cart->lineCount(), 1);
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->front().title, "铁观音");
    EXPECT_EQ(cart->totalPriceLabel().text(), "¥ 20.00");
    EXPECT_FALSE(cart->actionIndexPath().has_value());

    swipeRow(*cart, 0, platform::SwipeDirection::Left);
    tap(rowOf(*cart, 0).deleteButton());
    EXPECT_TRUE(VornCartDao::sharedDao().loadAllItems()->empty());
    EXPECT_FALSE(cart->noCartDataView().isHidden());
    EXPECT_TRUE(cart->bottomView().isHidden());
}

// A line the database will not change is said so, and shows as it is stored.
TEST_F(CartScreenTest, ALineTheDatabaseWillNotChangeIsSaidSoAndStaysAsStored) {
    addLine("2001", "碧螺春", 10, 1);
    const auto cart = showCart();
    testing::refuseWritesTo(DB::databasePath(), "tb_cart");
    const auto toldOnce = [this](const char* message) {
        ASSERT_NE(visibleAlert(), nullptr);
        EXPECT_EQ(visibleAlert()->message(), message);
        visibleAlert()->dismissWithClickedButtonIndex(0);
    };

    platform::TextField& field = rowOf(*cart, 0).amountTextField();
    ASSERT_TRUE(field.becomeFirstResponder());
    field.setText("3");
    field.resignFirstResponder();
    toldOnce("修改数量失败");
    EXPECT_EQ(rowOf(*cart, 0).amountTextField().text(), "1");
    EXPECT_EQ(cart->totalPriceLabel().text(), "¥ 10.00");

    swipeRow(*cart, 0, platform::SwipeDirection::Left);
    tap(rowOf(*cart, 0).deleteButton());
    toldOnce("删除失败");
    EXPECT_EQ(cart->lineCount(), 1);
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->size(), 1U);
}

TEST_F(CartScreenTest, AQuantityStillTypedIsStoredWhenTheCartGoesAndAGoneCartIsNotCalled) {
    addLine("2001", "碧螺春", 10, 2);
    registerScreen<OrderForm>("MicroMallLayout1OrderSubmitViewController");
    auto cart = showCart();
    ASSERT_TRUE(rowOf(*cart, 0).amountTextField().becomeFirstResponder());
    rowOf(*cart, 0).amountTextField().setText("5");
    tap(cart->submitOrderButton());  // the cart goes under the order form
    settle();
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->front().amount, 5);
    auto* form = dynamic_cast<OrderForm*>(topScreen());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ordered.front().amount, 5);

    navigation_->popViewController(false);
    settle();
    ASSERT_TRUE(rowOf(*cart, 0).amountTextField().becomeFirstResponder());
    rowOf(*cart, 0).amountTextField().setText("7");
    navigation_.reset();  // the whole stack goes at once
    window_.reset();
    cart.reset();
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->front().amount, 5);
}

// Two lines of 2,000,000,000 each pass the largest order: neither they nor the total show a wrapped
// number, and the cart does not lead to the order form.
TEST_F(CartScreenTest, LinesPastTheLargestOrderShowTheLimitAndTheOrderIsRefused) {
    addLine("2001", "龙井", 2'000'000'000, 1);
    addLine("2002", "碧螺春", 2'000'000'000, 1);
    registerScreen<OrderForm>("MicroMallLayout1OrderSubmitViewController");
    const auto cart = showCart();
    EXPECT_EQ(rowOf(*cart, 0).totalPriceLabel().text(), "超出上限");
    EXPECT_EQ(rowOf(*cart, 1).label2().text(), "¥ 2000000000.00");
    EXPECT_EQ(cart->totalPriceLabel().text(), "超出上限");

    tap(cart->submitOrderButton());
    settle();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "订单金额超过上限¥ 100000000.00,请减少购买数量");
    EXPECT_EQ(dynamic_cast<OrderForm*>(topScreen()), nullptr);
}

// A price too large to count in cents is no amount, never free; a price below zero, or none at all, is a
// product not for sale, counted in no total. Either way the cart does not lead to the order form, and says
// why.
TEST_F(CartScreenTest, UncountablePricesShowTheLimitAndPricesBelowZeroAreNotForSale) {
    struct Case {
        double price;
        const char* unitText;
        const char* total;
        const char* refusal;
    };
    const std::vector<Case> cases = {
        {1.0e15, "超出上限", "超出上限", "订单金额超过上限¥ 100000000.00,请减少购买数量"},
        {std::numeric_limits<double>::infinity(), "超出上限", "超出上限",
         "订单金额超过上限¥ 100000000.00,请减少购买数量"},
        {-50, "暂不出售", "¥ 10.00", "商品\"样品\"暂不出售,请从购物车删除后再下单"},
        // The shop gave no price (a word, kept as none in the cart table): never free.
        {std::numeric_limits<double>::quiet_NaN(), "暂不出售", "¥ 10.00",
         "商品\"样品\"暂不出售,请从购物车删除后再下单"},
    };
    registerScreen<OrderForm>("MicroMallLayout1OrderSubmitViewController");
    for (const Case& testCase : cases) {
        VornCartDao::sharedDao().clearAllItems();
        addLine("2001", "样品", testCase.price, 2);
        addLine("2002", "碧螺春", 10, 1);
        const auto cart = showCart();
        EXPECT_EQ(rowOf(*cart, 0).label2().text(), testCase.unitText) << testCase.price;
        EXPECT_EQ(rowOf(*cart, 0).totalPriceLabel().text(), testCase.unitText) << testCase.price;
        EXPECT_EQ(rowOf(*cart, 1).totalPriceLabel().text(), "¥ 10.00");
        EXPECT_EQ(cart->totalPriceLabel().text(), testCase.total) << testCase.price;

        tap(cart->submitOrderButton());
        settle();
        ASSERT_NE(visibleAlert(), nullptr) << testCase.price;
        EXPECT_EQ(visibleAlert()->message(), testCase.refusal);
        EXPECT_EQ(dynamic_cast<OrderForm*>(topScreen()), nullptr);
    }
}

TEST_F(CartScreenTest, EmptyCartShowsThePanelAndSubmitHandsTheLinesToTheOrderForm) {
    const auto cart = showCart();
    EXPECT_FALSE(cart->noCartDataView().isHidden());
    EXPECT_TRUE(cart->bottomView().isHidden());

    addLine("2001", "碧螺春", 10, 2);
    registerScreen<OrderForm>("MicroMallLayout1OrderSubmitViewController");
    cart->viewWillAppear(false);  // the cart is read again each time it shows
    EXPECT_TRUE(cart->noCartDataView().isHidden());
    EXPECT_FALSE(cart->bottomView().isHidden());

    tap(cart->submitOrderButton());
    settle();
    auto* form = dynamic_cast<OrderForm*>(topScreen());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->ordered.size(), 1U);
    EXPECT_EQ(form->ordered.front().amount, 2);
}

// A long cart asks for the rows in view only, reads their lines as they scroll in (and back), and sums every
// line in cents; a quantity edited far down is scrolled up over the keyboard with its own cell kept.
TEST_F(CartScreenTest, ALongCartBuildsTheRowsInViewAndSumsEveryLine) {
    constexpr int kLines = 300;
    for (int line = 1; line <= kLines; ++line) {
        addLine(std::to_string(2000 + line), "茶" + std::to_string(line), line % 2 == 0 ? 0.1 : 19.99,
                line % 3 + 1);
    }
    const auto cart = showCart();
    platform::TableView& table = cart->dataTableView();
    EXPECT_EQ(cart->lineCount(), kLines);
    EXPECT_EQ(table.numberOfRows(0), kLines);
    EXPECT_LT(table.visibleCells().size(), 10U);
    // 150 lines at 0.10 and 150 at 19.99, with quantities 1 to 3: summed line by line in cents.
    std::int64_t cents = 0;
    for (int line = 1; line <= kLines; ++line) {
        cents += (line % 2 == 0 ? 10 : 1999) * (line % 3 + 1);
    }
    EXPECT_EQ(cart->totalPriceLabel().text(), "¥ " + mall::moneyText(cents));

    for (const int row : {250, 120, 3}) {
        table.scrollToRow({0, row}, platform::TableViewScrollPosition::Top, false);
        settle();
        EXPECT_EQ(rowOf(*cart, row).label1().text(), "茶" + std::to_string(row + 1)) << row;
        EXPECT_LT(table.visibleCells().size(), 10U) << row;
    }

    table.scrollToRow({0, 120}, platform::TableViewScrollPosition::Top, false);
    settle();
    MicroMallLayout1CartCell& edited = rowOf(*cart, 122);
    ASSERT_TRUE(edited.amountTextField().becomeFirstResponder());
    advance(1);  // the scroll's animation
    settle();
    EXPECT_EQ(&rowOf(*cart, 122), &edited);
    EXPECT_TRUE(edited.amountTextField().isFirstResponder());
    EXPECT_EQ(table.rectForRow({0, 122}).y() - table.contentOffset().y,
              MicroMallLayout1CartViewController::kEditingRowTop);
    edited.amountTextField().setText("9");
    edited.amountTextField().resignFirstResponder();
    EXPECT_EQ(VornCartDao::sharedDao().loadItems(122, 1)->front().amount, 9);
}

// The lines of rows scrolled into view are read as a cart lookup: a read that fails once is made again and
// the row shows its own line, which its delete takes out; one that fails again shows no row (never a line
// an earlier row showed, which a delete would then not take out) and says the cart cannot be read.
TEST_F(CartScreenTest, RowsWhoseLinesCannotBeReadShowNoLineAndADeleteTakesOutTheLineItsRowShows) {
    constexpr int kLines = 60;
    constexpr int kRow = 30;  // past the lines read as the cart opens
    for (int line = 1; line <= kLines; ++line) {
        addLine(std::to_string(2000 + line), "测试茶" + std::to_string(line), 10, 1);
    }
    for (const int times : {1, 2}) {
        SCOPED_TRACE(platform::format("the lines of the rows fail %d times", times));
        const auto cart = showCart();
        platform::TableView& table = cart->dataTableView();
        whileReadsFail(1, times, [&] {
            table.scrollToRow({0, kRow}, platform::TableViewScrollPosition::Top, false);
            settle();
        });
        if (times == 1) {
            MicroMallLayout1CartCell& row = rowOf(*cart, kRow);
            EXPECT_EQ(row.label1().text(), "测试茶31");
            swipeRow(*cart, kRow, platform::SwipeDirection::Left);
            tap(rowOf(*cart, kRow).deleteButton());
            EXPECT_EQ(VornCartDao::sharedDao().itemCount(), kLines - 1);
            const std::vector<VornCartItem> lines = VornCartDao::sharedDao().loadAllItems().value();
            EXPECT_TRUE(std::ranges::none_of(
                lines, [](const VornCartItem& line) { return line.title == "测试茶31"; }));
            continue;
        }
        EXPECT_EQ(table.numberOfRows(0), 0);
        EXPECT_TRUE(table.visibleCells().empty());
        EXPECT_FALSE(cart->noCartDataView().isHidden());
        EXPECT_EQ(cart->noCartMessage().text(), "购物车暂时无法读取，请稍后再试");
        EXPECT_EQ(VornCartDao::sharedDao().itemCount(), kLines - 1);
    }
}

// A read of the cart that fails is made once more; one that fails again is said so: the cart is never shown
// empty, nor its sum past the limit, and 去结算 opens no order form (never an empty one).
TEST_F(CartScreenTest, ACartThatCannotBeReadSaysSoAndOpensNoOrderForm) {
    addLine("2001", "龙井", 168, 2);
    registerScreen<OrderForm>("MicroMallLayout1OrderSubmitViewController");
    constexpr const char* kUnreadable = "购物车暂时无法读取，请稍后再试";
    struct Case {
        const char* name;
        int nth;  // the count is the cart's first read as it opens, the sum its second
        int times;
        bool readable;
    };
    const Case cases[] = {
        {"the sum fails once", 2, 1, true},
        {"the sum fails twice", 2, 2, false},
        {"the count fails twice", 1, 2, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::shared_ptr<MicroMallLayout1CartViewController> cart;
        whileReadsFail(testCase.nth, testCase.times, [&] { cart = showCart(); });
        EXPECT_EQ(cart->totalPriceLabel().text(), testCase.readable ? "¥ 336.00" : "");
        EXPECT_EQ(cart->lineCount(), testCase.readable ? 1 : 0);
        EXPECT_EQ(cart->bottomView().isHidden(), !testCase.readable);
        EXPECT_EQ(cart->noCartDataView().isHidden(), testCase.readable);
        if (!testCase.readable) {
            EXPECT_EQ(cart->noCartMessage().text(), kUnreadable);
        }
    }

    const auto cart = showCart();
    for (const int times : {1, 2}) {
        SCOPED_TRACE(platform::format("the lines fail %d times at 去结算", times));
        whileReadsFail(1, times, [&] { tap(cart->submitOrderButton()); });
        settle();
        auto* form = dynamic_cast<OrderForm*>(topScreen());
        if (times == 1) {
            ASSERT_NE(form, nullptr);
            ASSERT_EQ(form->ordered.size(), 1U);
            EXPECT_EQ(form->ordered.front().title, "龙井");
            navigation_->popViewController(false);
            settle();
        } else {
            EXPECT_EQ(form, nullptr);
            ASSERT_NE(visibleAlert(), nullptr);
            EXPECT_EQ(visibleAlert()->message(), kUnreadable);
            visibleAlert()->dismissWithClickedButtonIndex(0);
        }
    }
}

}  // namespace
}  // namespace vorn
