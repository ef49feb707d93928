#include <gtest/gtest.h>

#include "Classes/Modules/Product/QuonAbout_MerchantLayout1ProductDetailViewController.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "tests/Modules/Product/ProductTest.h"

namespace vorn::testing {
namespace {

using product::QuonAbout_MerchantLayout1ProductDetailViewController;

constexpr const char* kDetail = "tabs_getWJProductDetail.action";

// The order form, keeping the lines it is handed.
class OrderForm : public VornBaseViewController, public OrderListReceiver {
  public:
    void setOrderList(const std::vector<VornCartItem>& lines) override { lines_ = lines; }
    std::vector<VornCartItem> lines_;
};

class MerchantProductDetailTest : public ProductTest {
  protected:
    using Detail = QuonAbout_MerchantLayout1ProductDetailViewController;

    // The reply is served and the row set before view(), because loading the view is what sends
    // the request and the row supplies its product id. settle() then lets the reply arrive, so
    // callers get a screen that is already filled.
    std::shared_ptr<Detail> openDetail(const Dictionary& product) {
        serve(kDetail, product.dump());
        auto detail =
            showScreen<Detail>("QuonAbout_MerchantLayout1ProductDetailViewController", [](Detail& screen) {
                screen.setDataInfo({{"id", "2001"}, {"productName", "滇红"}});
            });
        detail->view();
        settle();
        return detail;
    }
    // Adds to the base fixture's texts the one for PRICE_STRING, which the caption before the
    // price is built from: "价格" shows as "价格:".
    Dictionary languageTexts() const override {
        Dictionary texts = ProductTest::languageTexts();
        texts["PRICE_STRING"] = "价格";
        return texts;
    }
};

TEST_F(MerchantProductDetailTest, TheRowNamesTheProductAndTheRecordFillsTheScreen) {
    // The row's name and the record's name differ on purpose: the title check passes only if the
    // row's "滇红" is used and not the record's "滇红 金芽".
    const auto detail = openDetail({{"id", "2001"},
                                    {"productName", "滇红 金芽"},
                                    {"price", "12"},
                                    {"unit", 5},
                                    {"currency", 3},
                                    {"ratingLable", "推荐指数"},
                                    {"rating", "t"},
                                    {"remark", "<b>甜</b>"},
                                    {"productImageVOList", {{{"imageURL", "a"}}, {{"imageURL", ""}}}}});
    EXPECT_EQ(requestsFor(kDetail).back().queryValue("productId"), "2001");
    // The parameter must be absent altogether, unlike the other product detail, which sends
    // useOfStore=1 to the same action.
    EXPECT_EQ(requestsFor(kDetail).back().query.count("useOfStore"), 0U);
    EXPECT_EQ(detail->title(), "滇红");
    EXPECT_EQ(detail->priceDisplayLabel().text(), "价格:");
    EXPECT_EQ(detail->priceLabel().text(), "¥ 12.00");
    // Currency 3 gives "美元" and unit 5 gives "个", joined by a slash. The price in front keeps its
    // ¥ sign although the currency is dollars.
    EXPECT_EQ(detail->unitLabel().text(), "美元/个");
    // The unit starts 5 after the right edge of the price, so its place depends on how wide the
    // price text turned out.
    EXPECT_EQ(detail->unitLabel().frame().x(),
              detail->priceLabel().frame().x() + detail->priceLabel().frame().width() + 5);
    EXPECT_EQ(detail->introductionLabel().text(), "推荐指数 :");
    EXPECT_EQ(detail->galleryView().dataSource().size(), 2U);  // every entry, blank or not
    EXPECT_EQ(detail->detailDescriptionWebView().html(), "<b>甜</b>");
    EXPECT_NE(storedJson(kDetail, "2001"), "");
}

TEST_F(MerchantProductDetailTest, UnitWordsComeFromTheCodeAloneAndABlankCaptionLeavesThePlaceToTheStars) {
    const auto detail = openDetail({{"id", "2001"},
                                    {"price", 5},
                                    {"unit", 12},
                                    {"unit_text", "盒"},
                                    {"currency", 1},
                                    {"ratingLable", ""}});
    // Code 12 has no unit word here, so the slash ends the text; the record's own unit_text "盒" is
    // not used in its place.
    EXPECT_EQ(detail->unitLabel().text(), "元/");
    EXPECT_EQ(detail->introductionLabel().text(), "");
    EXPECT_EQ(detail->ratingImageView().frame().x(), detail->introductionLabel().frame().x());

    const auto noUnit = openDetail({{"id", "2001"}, {"price", 5}, {"unit", ""}, {"currency", 2}});
    // With a blank unit the slash goes as well, leaving the currency word alone.
    EXPECT_EQ(noUnit->unitLabel().text(), "港币");

    // A price the record does not give shows as the cart shows it, with no unit beside it.
    const auto noPrice = openDetail({{"id", "2001"}, {"price", "abc"}, {"unit", 3}, {"currency", 1}});
    EXPECT_EQ(noPrice->priceLabel().text(), "暂不出售");
    EXPECT_EQ(noPrice->unitLabel().text(), "");
}

TEST_F(MerchantProductDetailTest, TheQuantityStaysAtOneOrMore) {
    const auto detail = openDetail({{"id", "2001"}});
    EXPECT_EQ(detail->amountTextField().text(), "1");
    tap(detail->minuteButton());
    EXPECT_EQ(detail->amountTextField().text(), "1");
    tap(detail->addButton());
    EXPECT_EQ(detail->amountTextField().text(), "2");
    // Typed text is judged when editing ends, so the field must gain and then lose first responder
    // around setText. Both zero and a negative number come back as 1.
    for (const char* typed : {"0", "-3"}) {
        detail->amountTextField().becomeFirstResponder();
        detail->amountTextField().setText(typed);
        detail->amountTextField().resignFirstResponder();
        EXPECT_EQ(detail->amountTextField().text(), "1") << typed;
    }
}

TEST_F(MerchantProductDetailTest, TheCartTakesTheQuantityOnceAndBuyingAsksAVisitorToRegister) {
    registerScreen<OrderForm>("MicroMallLayout1OrderSubmitViewController");
    const auto detail =
        openDetail({{"id", "2001"}, {"productName", "滇红"}, {"price", 12}, {"color", "红"}, {"size", "大"}});
    tap(detail->addButton());
    tap(detail->cartButton());
    EXPECT_EQ(detail->statusView()->msgLabel().text(), "添加成功");
    auto items = VornCartDao::sharedDao().loadAllItems().value();
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items.front().amount, 2);
    EXPECT_EQ(items.front().color, "红");
    // A second tap reports the product as already there instead of adding it again.
    tap(detail->cartButton());
    EXPECT_EQ(detail->statusView()->msgLabel().text(), "购物车内已有该商品");

    tap(detail->buyButton());
    auto* alert = visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "温馨提示");
    EXPECT_EQ(alert->message(), "注册成为会员,将获得更多优惠!是否注册成为会员?");
    EXPECT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "注册");
    // "立即购买" goes on without registering. The form then gets one line with the chosen amount of 2
    // but no colour or size, whereas the cart line above carried the record's "红".
    alert->tapButton("立即购买");
    const auto* form = dynamic_cast<OrderForm*>(topScreen());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->lines_.size(), 1U);
    EXPECT_EQ(form->lines_.front().amount, 2);
    EXPECT_EQ(form->lines_.front().color, std::nullopt);
    EXPECT_EQ(form->lines_.front().size, std::nullopt);
}

TEST_F(MerchantProductDetailTest, WithoutADatabaseTheCartSaysNothingWasAdded) {
    const auto detail = openDetail({{"id", "2001"}, {"productName", "滇红"}, {"price", 12}});
    // The database goes only after the screen has opened, so the product is loaded and the failure
    // comes from the cart write alone.
    loseTheDatabase();
    tap(detail->cartButton());
    EXPECT_EQ(detail->statusView()->msgLabel().text(), "添加到购物车失败");
}

TEST_F(MerchantProductDetailTest, WithoutARowNothingIsAskedAndWithoutAProductNothingIsStored) {
    const auto bare = showScreen<Detail>("QuonAbout_MerchantLayout1ProductDetailViewController");
    bare->view();
    EXPECT_FALSE(bare->noDataView()->isHidden());
    EXPECT_TRUE(requestsFor(kDetail).empty());

    // Product 9 has not been opened in this test, so there is no stored reply to fall back on and
    // the screen stays without a record. Both the cart button and buyNow() must then leave the
    // cart empty.
    goOffline();
    const auto offline =
        showScreen<Detail>("QuonAbout_MerchantLayout1ProductDetailViewController", [](Detail& screen) {
            screen.setDataInfo({{"id", "9"}});
        });
    offline->view();
    settle();
    EXPECT_FALSE(offline->noDataView()->isHidden());
    tap(offline->cartButton());
    offline->buyNow();
    EXPECT_TRUE(VornCartDao::sharedDao().loadAllItems()->empty());
}

}  // namespace
}  // namespace vorn::testing
