/*
 * Exercises the product list's detail screen from loading to its cart, favourite, shop and comment
 * buttons. The fixture serves a product and a comment page, opens the screen and lets the replies
 * settle; tests then press controls and compare labels, alerts and the stored cart and favourite
 * lines. Replies are also kept locally, which the offline tests rely on after a first opening
 * online. Login, database and edition are shared state that a test sets up before the step that
 * depends on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/Modules/Product/QuonProductListLayout1DetailViewController.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/CommentPreview.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Storage/Database.h"
#include "tests/Modules/Product/ProductTest.h"
#include "tests/Support/FailingRead.h"

namespace vorn::testing {
namespace {

using product::ProductOptionBlock;
using product::QuonProductListLayout1DetailViewController;

constexpr const char* kDetail = "tabs_getWJProductDetail.action";
constexpr const char* kComments = "tabs_getCommentList.action";

class CartScreen : public VornBaseViewController {};

class ProductDetailTest : public ProductTest {
  protected:
    using Detail = QuonProductListLayout1DetailViewController;

    void SetUp() override {
        ProductTest::SetUp();
        // An empty comment page is the default, since the screen asks for comments along with the
        // product. Tests that need comments serve this action again with their own page.
        serve(kComments, R"({"count": 0, "pageCount": 10, "current": 1, "pageList": []})");
    }
    void serveProduct(const Dictionary& product) { serve(kDetail, product.dump()); }
    // A complete product whose numbers come partly as text and partly as numbers, so that both
    // forms are read. Keys in extra replace those of the same name: tea({{"price", -50}}) changes
    // the price and leaves the rest.
    static Dictionary tea(const Dictionary& extra = Dictionary::object()) {
        Dictionary product = {{"id", "2001"},
                              {"productName", "西湖龙井"},
                              {"price", "168"},
                              {"originalPrice", 200},
                              {"unit", "3"},
                              {"currency", "1"},
                              {"rating", "z"},
                              {"buyCount", 5},
                              {"quantity", "12"},
                              {"readTimes", 30},
                              {"remark", "<p>豆香</p>"},
                              {"productCode", "TC1"},
                              {"branchInfoId", "88"}};
        product.update(extra);
        return product;
    }
    // The id and whatever prepare sets must be in place before view() starts the loading. settle()
    // then delivers the product and comment replies before the screen is returned.
    std::shared_ptr<Detail> openDetail(const std::string& productId = "2001",
                                       const std::function<void(Detail&)>& prepare = {}) {
        auto detail = showScreen<Detail>("QuonProductListLayout1DetailViewController", [&](Detail& screen) {
            screen.setProductId(productId);
            if (prepare) {
                prepare(screen);
            }
        });
        detail->view();
        settle();
        return detail;
    }
    // An option's label is not what takes the tap: the button lies beside it in the same superview
    // and carries the same tag. With no matching button nothing is tapped, and an index past the
    // last label makes at() throw.
    static void choose(const ProductOptionBlock& block, std::size_t index) {
        const auto& label = *block.labels().at(index);
        for (const auto& sibling : label.superview()->subviews()) {
            if (auto* button = dynamic_cast<platform::Button*>(sibling.get());
                button && button->tag() == label.tag()) {
                tap(*button);
            }
        }
    }
    // The chosen option is recognised by its white text, the only sign of the choice this check
    // reads.
    static bool drawnChosen(const platform::Label& label) {
        return label.textColor() == platform::Color::white();
    }
};

TEST_F(ProductDetailTest, TheProductFillsPricesCountsStarsAndGallery) {
    // Seven entries: a blank one, then pictures 2 to 7. The first five are the blank and 2 to 5,
    // so dropping the blank leaves four, starting with 2.png. Skipping blanks before counting to
    // five would give five instead.
    Dictionary pictures = Dictionary::array();
    pictures.push_back({{"imageURL", " "}});
    for (int i = 2; i <= 7; ++i) {
        pictures.push_back({{"imageURL", "http://pics/" + std::to_string(i) + ".png"}});
    }
    serveProduct(tea({{"productImageVOList", pictures}}));
    const auto detail = openDetail();
    const auto sent = requestsFor(kDetail).back();
    EXPECT_EQ(sent.queryValue("productId"), "2001");
    EXPECT_EQ(sent.queryValue("useOfStore"), "1");
    EXPECT_EQ(requestsFor(kComments).back().queryValue("productId"), "2001");

    EXPECT_EQ(detail->briefDescriptionLabel().text(), "西湖龙井");
    // This screen writes the full-width ￥ with no space, unlike the merchant detail's "¥ 168.00"
    // style, so the two price texts cannot be exchanged in expectations.
    EXPECT_EQ(detail->priceLabel().text(), "￥168.00");
    EXPECT_EQ(detail->originalPriceLabel().text(), "￥200.00");
    EXPECT_EQ(detail->unitLabel().text(), "元/件");
    EXPECT_EQ(detail->unitLabel2().text(), "元/件");
    EXPECT_EQ(detail->salesVolumeLabel().text(), "销量 5");
    EXPECT_EQ(detail->inventoryLabel().text(), "库存 12");
    EXPECT_EQ(detail->browseCountLabel().text(), "浏览数 30");
    EXPECT_EQ(detail->detailDescriptionWebView().html(), "<p>豆香</p>");
    // The first five entries, the blank one skipped.
    EXPECT_EQ(detail->galleryView().dataSource().size(), 4U);
    EXPECT_EQ(platform::stringForKey(detail->galleryView().dataSource()[0], "ImageUrl"), "http://pics/2.png");
    EXPECT_FALSE(detail->externView().isHidden());
    EXPECT_TRUE(detail->disContentView().isHidden());  // no comments, no preview
    EXPECT_NE(storedJson(kDetail, "2001"), "");
}

TEST_F(ProductDetailTest, TheChosenColourGoesIntoTheCartLine) {
    registerScreen<CartScreen>("MicroMallLayout1CartViewController");
    serveProduct(tea({{"colors", "红,蓝,白,黑"}}));
    const auto detail = openDetail();
    ASSERT_NE(detail->colorBlock(), nullptr);
    EXPECT_EQ(detail->sizeBlock(), nullptr);
    EXPECT_EQ(detail->colorBlock()->labels().size(), 4U);
    // The fourth colour sits 43 lower than the first. The containers are compared because a
    // label's own frame is relative to its container and would not show the row.
    EXPECT_EQ(detail->colorBlock()->labels()[3]->superview()->frame().y(),
              detail->colorBlock()->labels()[0]->superview()->frame().y() + 43);  // a second row
    // The first option counts as chosen without a tap, so a product with colours has one from the
    // start.
    EXPECT_EQ(detail->colorLabel().text(), "颜色-红");
    EXPECT_TRUE(drawnChosen(*detail->colorBlock()->labels()[0]));
    EXPECT_TRUE(detail->choiceButton().isEnabled());

    choose(*detail->colorBlock(), 2);
    EXPECT_EQ(detail->colorLabel().text(), "颜色-白");
    EXPECT_FALSE(drawnChosen(*detail->colorBlock()->labels()[0]));
    EXPECT_TRUE(drawnChosen(*detail->colorBlock()->labels()[2]));

    // The action is called directly rather than through a tap. It puts up an alert that must be
    // answered before the next step, here with the button that stays on the product.
    detail->adToCartButtonAction();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "成功添加到购物车");
    visibleAlert()->tapButton("继续逛逛");
    auto items = VornCartDao::sharedDao().loadAllItems().value();
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items.front().color, "白");
    EXPECT_EQ(items.front().size, std::nullopt);
    // The price came as the text "168" and is stored as a number.
    EXPECT_EQ(items.front().price, 168);
    EXPECT_EQ(items.front().amount, 1);

    detail->adToCartButtonAction();
    EXPECT_EQ(visibleAlert()->message(), "购物车内已有该商品");
    visibleAlert()->tapButton("继续逛逛");
    // The colour is part of what makes a cart line the same. "白" again is refused as already
    // present, while "蓝" for the same product id is added, which makes two lines at the end.
    choose(*detail->colorBlock(), 1);
    detail->adToCartButtonAction();
    EXPECT_EQ(visibleAlert()->message(), "成功添加到购物车");
    visibleAlert()->tapButton("去购物车");
    EXPECT_TRUE(screens::isScreenOfClass(topScreen(), "MicroMallLayout1CartViewController"));
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->size(), 2U);
}

// Prices the shop cannot sell at show as the cart shows them, never raw, and without a unit beside their
// words: no price or a word is not for sale, and so is one below zero; one past counting is over the
// limit. A record without an original price strikes nothing through. A product the shop gave no price
// goes into the cart as a line without one, never as a free one.
TEST_F(ProductDetailTest, PricesItCannotSellAtShowInWordsAndGoIntoTheCartWithoutAnAmount) {
    // One row of the table below: the two prices as the shop sends them, then the four texts
    // expected for them. An empty originalText also means that the strike-through line is hidden.
    struct Case {
        Dictionary price;
        Dictionary originalPrice;
        const char* priceText;
        const char* unit;
        const char* originalText;
        const char* originalUnit;
    };
    // A null is sent as a JSON null, while the absent value means the key is left out. "1e400" is
    // beyond what a double can hold and -50 is a proper number, yet both end in words. In the row
    // with price "abc" and original price 200 the two prices are judged apart: the first loses its
    // unit, the second keeps "元/件".
    const std::vector<Case> cases = {
        {"abc", 200, "暂不出售", "", "￥200.00", "元/件"},
        {"NaN", "NaN", "暂不出售", "", "", ""},
        {nullptr, nullptr, "暂不出售", "", "", ""},
        {-50, -60, "暂不出售", "", "暂不出售", ""},
        {"1e400", "1e400", "超出上限", "", "超出上限", ""},
        {"1000000000000000", 200, "超出上限", "", "￥200.00", "元/件"},
        {"12.5", platform::absentValue(), "￥12.50", "元/件", "", ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.price.dump());
        // Each round uses the same product id. Without emptying the cart the second round would be
        // refused as a duplicate and the line read below would still hold the first round's price.
        VornCartDao::sharedDao().clearAllItems();
        Dictionary product = tea({{"price", testCase.price}});
        // tea() brings an original price of 200, so it has to be removed first; otherwise the
        // absent case would show ￥200.00.
        product.erase("originalPrice");
        if (!platform::isAbsent(testCase.originalPrice)) {
            product["originalPrice"] = testCase.originalPrice;
        }
        serveProduct(product);
        const auto detail = openDetail();
        EXPECT_EQ(detail->priceLabel().text(), testCase.priceText);
        EXPECT_EQ(detail->unitLabel().text(), testCase.unit);
        EXPECT_EQ(detail->originalPriceLabel().text(), testCase.originalText);
        EXPECT_EQ(detail->unitLabel2().text(), testCase.originalUnit);
        EXPECT_EQ(detail->delLabel().isHidden(), std::string(testCase.originalText).empty());

        detail->adToCartButtonAction();
        ASSERT_NE(visibleAlert(), nullptr);
        visibleAlert()->tapButton("继续逛逛");
        const auto lines = VornCartDao::sharedDao().loadAllItems().value();
        ASSERT_EQ(lines.size(), 1U);
        // A line without a price holds NaN, which has to be tested with isnan because NaN compares
        // unequal even to itself. The null, "abc" and "NaN" rows must give it; -50 and the values
        // over the limit must not, although they show words as well.
        EXPECT_EQ(std::isnan(lines.front().price),
                  testCase.price.is_null() || testCase.price == "abc" || testCase.price == "NaN");
    }
}

TEST_F(ProductDetailTest, TheChoiceAreaOpensAndClosesAndIsShortWithoutOptions) {
    serveProduct(tea({{"colors", "红"}, {"sizes", "大,小"}}));
    const auto detail = openDetail();
    EXPECT_EQ(detail->sizeLabel().text(), "尺寸-大");
    // The size text starts 8 after the colour text ends, so a longer colour name pushes it to the
    // right.
    EXPECT_EQ(detail->sizeLabel().frame().x(),
              detail->colorLabel().frame().x() + detail->colorLabel().frame().width() + 8);
    EXPECT_TRUE(detail->isHide());
    EXPECT_EQ(detail->middleView().frame().height(), Detail::kCollapsedChoiceHeight);
    tap(detail->choiceButton());
    advance(1);
    EXPECT_FALSE(detail->isHide());
    EXPECT_GT(detail->middleView().frame().height(), Detail::kCollapsedChoiceHeight);
    // The description below has to move with the choice area: its top equals the area's bottom
    // edge once the area is open.
    EXPECT_EQ(detail->detailDescriptionWebView().frame().y(),
              detail->middleView().frame().y() + detail->middleView().frame().height());
    tap(detail->choiceButton());
    advance(1);
    EXPECT_EQ(detail->middleView().frame().height(), Detail::kCollapsedChoiceHeight);

    serveProduct(tea());
    const auto plain = openDetail();
    EXPECT_FALSE(plain->choiceButton().isEnabled());
    // Without colours or sizes the area has its own height, not the collapsed one, the button that
    // opens it is disabled and no colour is set.
    EXPECT_EQ(plain->middleView().frame().height(), Detail::kEmptyChoiceHeight);
    EXPECT_EQ(plain->color(), std::nullopt);
}

TEST_F(ProductDetailTest, TheFavouriteNeedsAMemberAndShowsWhatIsStored) {
    serveProduct(tea());
    const auto detail = openDetail();
    tap(detail->storeButton());
    // A visitor's tap brings up a screen instead of storing anything. It is dismissed before going
    // on, and the table is asked directly to show that no favourite was written.
    ASSERT_NE(window_->rootViewController()->presentedViewController(), nullptr);  // the login prompt
    window_->rootViewController()->dismissViewController(false);
    EXPECT_FALSE(VornStoreDao::sharedDao()
                     .isExistStoreInfo(*detail->detailDataInfo(), VornStoreDao::kProduct)
                     .value());

    VornSessionCenter::defaultCenter().setLogin("demo", "m7", true);
    // The login happens while the screen is already open, so the screen is made to appear again
    // before the favourite mark is checked. The mark is still off, since logging in alone stores
    // nothing.
    detail->viewWillAppear(false);
    EXPECT_FALSE(detail->storeButton().isSelected());
    tap(detail->storeButton());
    EXPECT_TRUE(detail->storeButton().isSelected());
    EXPECT_EQ(detail->progressHUD()->status(), "添加收藏成功");
    EXPECT_TRUE(VornStoreDao::sharedDao()
                    .isExistStoreInfo(*detail->detailDataInfo(), VornStoreDao::kProduct)
                    .value());

    // A newly opened detail takes its mark from the table, not from the earlier screen. Since the
    // mark is on, the tap removes the favourite.
    const auto again = openDetail();
    EXPECT_TRUE(again->storeButton().isSelected());
    tap(again->storeButton());
    EXPECT_EQ(again->progressHUD()->status(), "删除收藏成功");
    EXPECT_FALSE(
        VornStoreDao::sharedDao().isExistStoreInfo(*again->detailDataInfo(), VornStoreDao::kProduct).value());
}

// Without a database neither the cart nor the favourites take a change, and each button says so: buying
// stays on the product rather than opening a cart without it, and the favourite mark stays.
TEST_F(ProductDetailTest, WithoutADatabaseEachButtonSaysNothingChanged) {
    registerScreen<CartScreen>("MicroMallLayout1CartViewController");
    VornSessionCenter::defaultCenter().setLogin("demo", "m7", true);
    serveProduct(tea());
    const auto detail = openDetail();
    // The favourite is stored while the database still works, so that there is a mark to keep when
    // the removal fails later.
    tap(detail->storeButton());
    ASSERT_TRUE(detail->storeButton().isSelected());
    loseTheDatabase();

    // Adding and buying share the same failure message. After each one the product must still be
    // the top screen, although a cart screen is registered and could have been opened.
    for (const auto& press : std::vector<std::function<void()>>{[&] { detail->adToCartButtonAction(); },
                                                                [&] {
                                                                    detail->buyNowButtonAction();
                                                                }}) {
        press();
        ASSERT_NE(visibleAlert(), nullptr);
        EXPECT_EQ(visibleAlert()->message(), "添加到购物车失败");
        visibleAlert()->dismissWithClickedButtonIndex(0);
        EXPECT_EQ(topScreen(), detail.get());
    }
    tap(detail->storeButton());
    EXPECT_EQ(detail->progressHUD()->status(), "删除收藏失败");
    EXPECT_TRUE(detail->storeButton().isSelected());
}

// The product in the cart and among the favourites: a read that fails as the detail opens or as a button
// is pressed is made once more; one that fails again makes the button say it failed. Neither the cart nor
// the favourites ever hold the product twice.
TEST_F(ProductDetailTest, AReadThatFailsNeverAddsTheProductASecondTime) {
    VornSessionCenter::defaultCenter().setLogin("demo", "m7", true);
    serveProduct(tea({{"productName", "洞庭碧螺春"}}));
    {
        // Puts the product once into the cart and once among the favourites while reads still
        // work. The counts at the end must still be one each.
        const auto first = openDetail();
        first->adToCartButtonAction();
        ASSERT_NE(visibleAlert(), nullptr);
        visibleAlert()->dismissWithClickedButtonIndex(0);
        tap(first->storeButton());
        ASSERT_TRUE(first->storeButton().isSelected());
    }
    // The tables read through connections opened while the failing reads stand.
    const auto whileReadsFail = [](int failures, const std::function<void()>& action) {
        const FailingRead reads(1, failures);
        for (BaseDao* table :
             std::initializer_list<BaseDao*>{&VornCartDao::sharedDao(), &VornStoreDao::sharedDao()}) {
            auto database = std::make_shared<platform::Database>(DB::databasePath());
            ASSERT_TRUE(database->open());
            table->setDb(std::move(database));
        }
        action();
    };
    std::shared_ptr<Detail> detail;
    // One failure is made good by the second read, so the mark is still right when the screen
    // opens.
    whileReadsFail(1, [&] { detail = openDetail(); });
    EXPECT_TRUE(detail->storeButton().isSelected());

    // With one failure the repeated read finds the product and says it is already there. With two,
    // both reads fail and the button reports a failure rather than taking the unknown state for an
    // empty cart.
    for (const auto& [failures, said] : {std::pair{1, "购物车内已有该商品"}, {2, "添加到购物车失败"}}) {
        whileReadsFail(failures, [&] { detail->adToCartButtonAction(); });
        ASSERT_NE(visibleAlert(), nullptr);
        EXPECT_EQ(visibleAlert()->message(), said);
        visibleAlert()->dismissWithClickedButtonIndex(0);
    }
    // As a detail shows it whose opening could not read the favourites.
    detail->storeButton().setSelected(false);
    // The failing round comes first because it must leave the mark off, so that the next tap is
    // again an attempt to add. In that round the repeated read finds the favourite already stored:
    // the button reports success and turns on, but no second entry is written.
    for (const auto& [failures, said] : {std::pair{2, "添加收藏失败"}, {1, "添加收藏成功"}}) {
        whileReadsFail(failures, [&] { tap(detail->storeButton()); });
        EXPECT_EQ(detail->progressHUD()->status(), said);
    }
    EXPECT_TRUE(detail->storeButton().isSelected());
    EXPECT_EQ(VornCartDao::sharedDao().itemCount(), 1);
    EXPECT_EQ(VornStoreDao::sharedDao().getStoreInfoCount(), 1);
}

// The controls stay on screen when nothing could be shown; they must not store anything then.
TEST_F(ProductDetailTest, WithoutAProductTheControlsStoreNothing) {
    // With a member logged in, the favourite button is not stopped by the login prompt, so the
    // missing product alone has to keep it from storing.
    VornSessionCenter::defaultCenter().setLogin("demo", "m7", true);
    // An empty object counts as no product: the screen shows its no-data view and hides the button
    // bar.
    serve(kDetail, "{}");
    const auto empty = openDetail();
    EXPECT_FALSE(empty->noDataView()->isHidden());
    EXPECT_TRUE(empty->buttonView().isHidden());
    EXPECT_FALSE(empty->detailDataInfo().has_value());

    goOffline();
    // Product 3001 has not been stored by this test, so offline there is nothing to show. Here the
    // button bar stays visible, which is why its actions have to check for a product themselves.
    const auto offline = openDetail("3001");
    EXPECT_TRUE(offline->containerScrollView().isHidden());
    EXPECT_FALSE(offline->buttonView().isHidden());
    for (const auto& detail : {empty, offline}) {
        detail->adToCartButtonAction();
        detail->buyNowButtonAction();
        tap(detail->storeButton());
    }
    EXPECT_EQ(visibleAlert(), nullptr);
    EXPECT_TRUE(VornCartDao::sharedDao().loadAllItems()->empty());
    EXPECT_TRUE(VornStoreDao::sharedDao().loadStoreListForType(VornStoreDao::kProduct).value().empty());
}

TEST_F(ProductDetailTest, OfflineTheStoredProductShows) {
    serveProduct(tea());
    // Opened only for its side effect: the online visit stores the reply that the offline one then
    // reads.
    openDetail();
    goOffline();
    const auto offline = openDetail();
    ASSERT_TRUE(offline->detailDataInfo().has_value());
    EXPECT_FALSE(offline->containerScrollView().isHidden());
    EXPECT_EQ(offline->priceLabel().text(), "￥168.00");
}

// The stored comments are the product's own, under the key of the product's full comment list: an
// article of the same id keeps its comments apart.
TEST_F(ProductDetailTest, OfflineThePreviewShowsTheProductsOwnStoredComments) {
    serveProduct(tea());
    serve(kComments, R"({"count": 1, "pageCount": 1, "current": 1,
                         "pageList": [{"id": "c1", "comment": "好喝", "memberVO": {"surname": "阿明"}}]})");
    openDetail();
    // Stored under the bare id after the product's comments were saved. If both used one key, this
    // article comment would replace the product's and appear in the preview below.
    screens::storeReply(kComments, "2001",
                        Dictionary::parse(R"({"pageList": [{"id": "a1", "comment": "文章评论"}]})"));
    goOffline();
    const auto offline = openDetail();

    ASSERT_EQ(offline->dataSource().size(), 1U);
    EXPECT_EQ(platform::stringForKey(offline->dataSource()[0], "comment"), "好喝");
    // The product's comments are found under the prefix followed by the id, here with "2001" at
    // the end.
    EXPECT_FALSE(
        screens::storedReply(kComments, std::string(screens::kProductCommentsKeyPrefix) + "2001").is_null());
}

TEST_F(ProductDetailTest, BuyNowGoesToTheCartAlreadyOnTheStack) {
    registerScreen<CartScreen>("MicroMallLayout1CartViewController");
    serveProduct(tea());
    // The cart goes onto the stack first and the product is pushed above it, as when a product is
    // opened from the cart.
    const auto cart = showScreen<CartScreen>("MicroMallLayout1CartViewController");
    cart->setScreenClassName("MicroMallLayout1CartViewController");  // as made by class name
    navigation_->pushViewController(screens::createScreen("QuonProductListLayout1DetailViewController"),
                                    false);
    auto* detail = dynamic_cast<Detail*>(topScreen());
    ASSERT_NE(detail, nullptr);
    // The detail was made by class name, so its id is set here, before view() starts the loading.
    detail->setProductId("2001");
    detail->view();
    settle();
    detail->buyNowButtonAction();
    // Compares the screen itself, not its class: buying must return to this cart rather than push
    // a second one. The product is added on the way.
    EXPECT_EQ(topScreen(), cart.get());
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->size(), 1U);
}

TEST_F(ProductDetailTest, FromAMerchantTheShopLinkIsGoneAndTheButtonsMove) {
    serveProduct(tea());
    // The flag is set before the view loads, so the button layout is made with the shop link
    // already left out.
    const auto fromShop = openDetail("2001", [](Detail& screen) { screen.setHideGoShop(true); });
    EXPECT_TRUE(fromShop->gotoShopImageView().isHidden());
    const double buyNowX = fromShop->buyNowView().frame().x();
    const double addCartX = fromShop->addCartView().frame().x();
    // The action must do nothing even when called directly, since hiding the picture alone would
    // not stop it.
    fromShop->gotoShopButtonAction();
    EXPECT_EQ(topScreen(), fromShop.get());

    const auto plain = openDetail();
    EXPECT_FALSE(plain->gotoShopImageView().isHidden());
    // Compared with the plain layout, the buy button lies 20 further right and the cart button 40,
    // taking up the room of the missing link.
    EXPECT_EQ(buyNowX - plain->buyNowView().frame().x(), 20);
    EXPECT_EQ(addCartX - plain->addCartView().frame().x(), 40);
    plain->gotoShopButtonAction();
    EXPECT_NE(topScreen(), plain.get());
    EXPECT_EQ(topScreen()->title(), "门店");

    setDisplayOnlyEdition(true);
    const auto displayOnly = openDetail("2001", [](Detail& screen) { screen.setHideGoShop(true); });
    EXPECT_TRUE(displayOnly->priceLabel().isHidden());
    EXPECT_TRUE(displayOnly->addCartView().isHidden());
    EXPECT_TRUE(displayOnly->buttonView().isHidden());
    // The display-only edition hides the price, the cart button and the bar, but the original
    // price stays visible.
    EXPECT_FALSE(displayOnly->originalPriceLabel().isHidden());
}

TEST_F(ProductDetailTest, ASentCommentReloadsTheProductAndItsCommentsOnEveryReturn) {
    serveProduct(tea());
    serve(kComments, R"({"count": 1, "pageCount": 10, "current": 1,
                         "pageList": [{"id": "c1", "comment": "好喝", "memberVO": {"surname": "阿明"}}]})");
    const auto detail = openDetail();
    EXPECT_FALSE(detail->disContentView().isHidden());
    EXPECT_EQ(detail->discussionTableView().numberOfRows(0), 1);
    // Appearing again on its own must not load anything: the product request count stays at one
    // until a comment has been sent.
    detail->viewWillAppear(false);
    settle();
    EXPECT_EQ(requestsFor(kDetail).size(), 1U);

    // Posted once, yet both later appearances reload. The loop variable doubles as the expected
    // count: one request from opening, then two and three for the product and for its comments
    // alike.
    platform::NotificationCenter::defaultCenter().post(screens::kSendDiscussionSuccess);
    for (std::size_t appearance = 2; appearance <= 3; ++appearance) {
        detail->viewWillAppear(false);
        settle();
        EXPECT_EQ(requestsFor(kDetail).size(), appearance);
        EXPECT_EQ(requestsFor(kComments).size(), appearance);
    }

    tap(detail->commentButton());
    EXPECT_TRUE(
        screens::isScreenOfClass(topScreen(), "QuonProductListLayout1DetailDiscussListViewController"));
}

}  // namespace
}  // namespace vorn::testing
