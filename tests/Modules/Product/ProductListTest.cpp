/*
 * Drives the product list screen and its cells against a test server and checks what they request,
 * keep and display. The tests of the whole screen serve canned replies first, because openList
 * loads the view and lets the first reply arrive before it returns. Later steps tap buttons, post
 * notifications or call the screen's methods, settle again, and then read the last request
 * recorded for an action. The row and edition tests need no server and hand records straight to a
 * cell.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Product/MallShortcuts.h"
#include "Classes/Modules/Product/QuonProductListLayout1Cell.h"
#include "Classes/Modules/Product/QuonProductListLayout1ViewController.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ProductRecordTexts.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "tests/Modules/Product/ProductTest.h"

namespace vorn::testing {
namespace {

using product::QuonProductListLayout1Cell;
using product::QuonProductListLayout1ViewController;

// The plain list asks this action and a filtered list asks the next one, so the requests recorded
// under each tell which mode the screen was in.
constexpr const char* kCategory = "tabs_getWJProductListByCategory.action";
constexpr const char* kAttribute = "tabs_getProductListByAttribute.action";
// The first record gives price, unit and currency as strings, the second as numbers, so a list
// that shows both must accept either form.
constexpr const char* kTwoTeas =
    R"([{"id": "1", "productName": "龙井", "price": "168", "unit": "3", "currency": "1"},
                                     {"id": "2", "productName": "普洱", "price": 98.5, "unit": 0, "currency": 2,
                                      "unit_text": "饼"}])";

// A bare screen registered under the cart's class name in one test, so that the way to the cart
// has a screen to create and recognize.
class CartScreen : public VornBaseViewController {};

class ProductListTest : public ProductTest {
  protected:
    using List = QuonProductListLayout1ViewController;

    // Settings made in prepare are in place before the first request goes out: a big category set
    // there already shows in that request's query.
    std::shared_ptr<List> openList(const std::function<void(List&)>& prepare = {}) {
        auto list = showScreen<List>("QuonProductListLayout1ViewController", prepare);
        // Asking for the view starts the loading, and settling lets the reply in, so callers can
        // read the data source as soon as this returns.
        list->view();
        settle();
        return list;
    }
    // A missing cell or one of another class gives null, because the pointer cast fails quietly.
    // Callers assert on the result before they tap.
    std::shared_ptr<QuonProductListLayout1Cell> row(List& list, int index) {
        return std::dynamic_pointer_cast<QuonProductListLayout1Cell>(
            list.dataTableView().dataTableView().cellForRow({0, index}));
    }
};

// Opens the list twice on the same action, first plain and then set up as a home page does it. The
// newest request is read each time, since both openings are recorded under one name.
TEST_F(ProductListTest, TheCategoryRequestNamesTheTabPageKeywordAndBigCategory) {
    serve(kCategory, productPage(kTwoTeas));
    const auto plain = openList();
    EXPECT_EQ(plain->title(), "好茶");
    auto sent = requestsFor(kCategory).back();
    EXPECT_EQ(sent.queryValue("customizeTabId"), "1002");  // the product tab's, without controller-info
    EXPECT_EQ(sent.queryValue("current"), "1");
    // Keys without a value must be left out altogether; a key sent with empty text would still be
    // counted as 1 here.
    for (const char* absent : {"productName", "bigCateGoryCode", "categoryCode"}) {
        EXPECT_EQ(sent.query.count(absent), 0U) << absent;
    }
    EXPECT_EQ(plain->dataSource().size(), 2U);
    // The reply is kept under the action together with the tab id, the same pair the filter test
    // reads back.
    EXPECT_NE(storedJson(kCategory, "1002"), "");
    EXPECT_FALSE(plain->searchView().isHidden());

    // From a home page: a big category, no search bar, the list at the top.
    const auto fromHome = openList([](List& list) {
        // A TabId in the controller info goes before the product tab's own id, so this request
        // carries 77 and not 1002.
        list.setControllerInfo({{"TabId", "77"}});
        list.setBigCode("C01");
        list.setHideSearchView(true);
        list.setTitle("绿茶");
    });
    sent = requestsFor(kCategory).back();
    EXPECT_EQ(sent.queryValue("customizeTabId"), "77");
    EXPECT_EQ(sent.queryValue("bigCateGoryCode"), "C01");
    EXPECT_EQ(fromHome->title(), "绿茶");
    EXPECT_TRUE(fromHome->searchView().isHidden());
    EXPECT_EQ(fromHome->dataTableView().frame().y(), 0);
}

// A posted keyword is remembered and sent at the next appearance. The requests then run: page 1
// plain, page 1 with the keyword, page 2 with the keyword, page 1 plain again.
TEST_F(ProductListTest, AKeywordReloadsWhenTheListShowsAgainAndABlankOneRemovesIt) {
    serve(kCategory, productPage(kTwoTeas));
    const auto list = openList();
    // A title other than the default, so that the check below proves the search notification put
    // the default back.
    list->setTitle("别的");
    platform::NotificationCenter::defaultCenter().post(screens::kSearchProduct, std::string("龙井"));
    EXPECT_EQ(requestsFor(kCategory).size(), 1U);  // not before it shows
    EXPECT_EQ(list->title(), "好茶");
    // Called by hand because nothing covered the list in this test; this call turns the remembered
    // keyword into a request.
    list->viewWillAppear(false);
    settle();
    EXPECT_EQ(requestsFor(kCategory).back().queryValue("productName"), "龙井");
    // The served page reports 20 products at 10 a page and page 1 as current, so there is a second
    // page to ask for.
    list->reloadMoreDataOfTableView(list->dataTableView());  // later pages keep the keyword
    settle();
    EXPECT_EQ(requestsFor(kCategory).back().queryValue("productName"), "龙井");
    EXPECT_EQ(requestsFor(kCategory).back().queryValue("current"), "2");

    // A post without a payload counts as a blank keyword. The parameter disappears from the query,
    // and paging starts over although page 2 was asked for last.
    platform::NotificationCenter::defaultCenter().post(screens::kSearchProduct);
    list->viewWillAppear(false);
    settle();
    EXPECT_EQ(requestsFor(kCategory).back().query.count("productName"), 0U);
    EXPECT_EQ(requestsFor(kCategory).back().queryValue("current"), "1");
}

// Unlike a keyword, a filter that arrives by notification loads at once, without waiting for the
// list to show again.
TEST_F(ProductListTest, TheFilterModeSendsTheFilterAsItCameAndKeepsNothing) {
    serve(kCategory, productPage(kTwoTeas));
    serve(kAttribute, productPage(R"([{"id": "9", "productName": "白茶"}])"));
    const auto list = openList();
    // Taken before the filter runs, so the comparison further down shows that the filtered reply
    // did not overwrite the category's stored page.
    const std::string storedPage = storedJson(kCategory, "1002");
    // The trailing commas in the last two values belong to them and must reach the server, since
    // the loop below compares every pair with the query.
    const Dictionary filter = {{"customizeTabId", "1002"},
                               {"categoryCode", "S1"},
                               {"attributekey", "k1,"},
                               {"attributeValue", "@,"}};
    platform::NotificationCenter::defaultCenter().post(screens::kProductListRefresh, filter);
    settle();
    EXPECT_TRUE(list->isFiltrate());
    auto sent = requestsFor(kAttribute).back();
    for (const auto& [key, value] : filter.items()) {
        EXPECT_EQ(sent.queryValue(key), value.get<std::string>()) << key;
    }
    EXPECT_EQ(sent.queryValue("current"), "1");
    // One row, not three: the filtered page replaces the two teas instead of being added to them.
    EXPECT_EQ(list->dataSource().size(), 1U);
    EXPECT_EQ(storedJson(kCategory, "1002"), storedPage);

    // Pulls and next pages stay in filter mode.
    list->reloadMoreDataOfTableView(list->dataTableView());
    settle();
    EXPECT_EQ(requestsFor(kAttribute).back().queryValue("current"), "2");
    // Reloading from the top goes back to page 1 but stays on the attribute action.
    list->reloadDataOfTableView(list->dataTableView());
    settle();
    EXPECT_EQ(requestsFor(kAttribute).back().queryValue("current"), "1");
    EXPECT_EQ(requestsFor(kCategory).size(), 1U);  // only the first load's
}

TEST_F(ProductListTest, AFailedFilterAlertsAndListsTheCategoryAgain) {
    serve(kCategory, productPage(kTwoTeas));
    // The server wants the full path here, whereas serve takes the bare action name.
    server_->answerWithStatus("/Vornia/" + std::string(kAttribute), 500);
    // With the filter set before loading, the attribute request goes first. Its failure brings the
    // alert, and then the category is requested once, which supplies the two rows checked at the
    // end.
    const auto list = openList([](List& screen) { screen.setParmas({{"categoryCode", "S1"}}); });
    ASSERT_EQ(requestsFor(kAttribute).size(), 1U);  // a list made by the filter starts filtered
    EXPECT_EQ(requestsFor(kAttribute).front().queryValue("categoryCode"), "S1");
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "加载失败");
    EXPECT_EQ(requestsFor(kCategory).size(), 1U);
    EXPECT_FALSE(list->isFiltrate());
    EXPECT_EQ(list->dataSource().size(), 2U);
}

TEST_F(ProductListTest, WithoutAProductTabNothingIsKeptAndOfflineTheStoredPageShows) {
    // Without modules there is no product tab, so there is no id to send and none to store a page
    // under.
    installDescription(description("layout16", /*withModules=*/false));
    serve(kCategory, productPage(kTwoTeas));
    openList();
    EXPECT_EQ(requestsFor(kCategory).back().query.count("customizeTabId"), 0U);
    EXPECT_EQ(storedJson(kCategory, ""), "");

    installDescription(description("layout16"));
    // With the tab back, this opening fills the store while the server still answers; the one
    // after goOffline can then list the same two teas.
    openList();
    goOffline();
    const auto offline = openList();
    EXPECT_EQ(offline->dataSource().size(), 2U);
    EXPECT_EQ(visibleAlert(), nullptr);
}

// Feeds records straight to a cell and compares the price, the unit line and the star count,
// including records whose values have the wrong type.
TEST_F(ProductListTest, RowsShowPriceUnitLineAndStars) {
    struct Case {
        const char* record;
        const char* price;
        const char* unitLine;
        int stars;
    };
    // The first four show how the unit line is built: currency 1 gives 元 and 2 gives 港币, unit 3
    // gives 件 and 1 gives 份, and unit 0 takes unit_text. A blank unit_text drops the slash too,
    // leaving 港币, while the unknown currency 7 leaves the slash, giving /份. Ratings z, w and t
    // count as 2, 1 and 3 stars.
    const Case cases[] = {
        {R"({"price": "12.5", "unit": 3, "currency": 1, "rating": "4"})", "￥12.50", "元/件", 4},
        {R"({"price": 7, "unit": 0, "unit_text": "箱", "currency": 2, "rating": "z"})", "￥7.00", "港币/箱",
         2},
        {R"({"price": 0, "unit": "other", "unit_text": " ", "currency": "2", "rating": "w"})", "￥0.00",
         "港币", 1},
        {R"({"price": "0", "unit": 1, "currency": 7, "rating": "t"})", "￥0.00", "/份", 3},
        // Nulls and texts where numbers belong read as 0 or empty; a price the record does not give (none,
        // or a word) is a product not for sale, shown as the cart shows it, without its unit line.
        {R"({"price": null, "unit": null, "currency": null, "rating": null, "unit_text": null})", "暂不出售",
         "", 0},
        {R"({"price": "面议", "unit": "件", "currency": "元", "rating": "好"})", "暂不出售", "", 0},
        {R"({"unit": 3, "currency": 1})", "暂不出售", "", 0},
        {R"({"price": "abc", "unit": 3, "currency": 1})", "暂不出售", "", 0},
        {R"({"price": "NaN", "unit": 3, "currency": 1})", "暂不出售", "", 0},
        // Prices it cannot sell at show as the cart shows them, never raw.
        {R"({"price": -50, "unit": 3, "currency": 1})", "暂不出售", "", 0},
        {R"({"price": "1e400", "unit": 3, "currency": 1})", "超出上限", "", 0},
        {R"({"price": "1000000000000000", "unit": 3, "currency": 1})", "超出上限", "", 0},
        {R"({"price": " 999999999999.99 ", "unit": 3, "currency": 1})", "￥999999999999.99", "元/件", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const Dictionary record = platform::parseJson(c.record);
        // A new cell for each record, so that text left by the record before cannot satisfy a
        // check.
        QuonProductListLayout1Cell cell;
        cell.setDataInfo(record);
        EXPECT_EQ(cell.priceLabel().text(), c.price);
        EXPECT_EQ(cell.unitLabel().text(), c.unitLine);
        // The unit line starts where the price ends, so it has to move whenever the price text
        // changes its width.
        EXPECT_EQ(cell.unitLabel().frame().x(),
                  cell.priceLabel().frame().x() + cell.priceLabel().frame().width());
        EXPECT_EQ(screens::starCount(record), c.stars);
    }
}

// The same record goes through both editions, so a difference in what is hidden can come from the
// setting alone.
TEST_F(ProductListTest, TheDisplayOnlyEditionShowsNoPriceAndNoCart) {
    const Dictionary tea =
        platform::parseJson(R"({"id": "1", "price": 3, "productImageList": [{"imageURL": "x"}]})");
    for (const bool displayOnly : {false, true}) {
        // The setting is written before the cell is made and filled, and a new cell is made for
        // each edition.
        setDisplayOnlyEdition(displayOnly);
        QuonProductListLayout1Cell cell;
        cell.setDataInfo(tea);
        // The views are of different classes; the casts give them one pointer type, which the list
        // in a range-for needs.
        for (const platform::View* priced : {static_cast<const platform::View*>(&cell.priceLabel()),
                                             static_cast<const platform::View*>(&cell.unitLabel()),
                                             static_cast<const platform::View*>(&cell.ratingImageView()),
                                             static_cast<const platform::View*>(&cell.addShopcarImageview()),
                                             static_cast<const platform::View*>(&cell.addShopcarButton())}) {
            EXPECT_EQ(priced->isHidden(), displayOnly);
        }
    }
}

TEST_F(ProductListTest, TheCartButtonTellsNewAndDuplicateAndLeadsBackToTheCart) {
    registerScreen<CartScreen>("MicroMallLayout1CartViewController");
    // The record holds several values that must not be stored as they stand: two colors in one
    // text, a blank size, a letter as rating, and a blank address in the first picture list.
    serve(kCategory, productPage(R"([{"id": "5", "productName": "红茶", "price": "20", "colors": "红,蓝",
                                      "sizes": " ", "rating": "z", "productImageVOList": [{"imageURL": " "}],
                                      "productImageList": [{"imageURL": "http://pics/b.png"}]}])"));
    const auto list = openList();
    const auto cell = row(*list, 0);
    ASSERT_NE(cell, nullptr);
    tap(cell->addShopcarButton());
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "成功添加到购物车");
    EXPECT_TRUE(visibleAlert()->tapButton("继续逛逛"));
    const auto items = VornCartDao::sharedDao().loadAllItems().value();
    ASSERT_EQ(items.size(), 1U);
    // Of 红,蓝 the first color is taken, and the blank size becomes no size rather than blank text.
    // The picture below comes from the second list because the first holds just a blank.
    EXPECT_EQ(items.front().color, "红");
    EXPECT_EQ(items.front().size, std::nullopt);
    EXPECT_EQ(items.front().rating, 0);  // "z" shows two stars but is no number
    EXPECT_EQ(items.front().imageUrl, "http://pics/b.png");

    tap(cell->addShopcarButton());
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "购物车内已有该商品");
    EXPECT_TRUE(visibleAlert()->tapButton("去购物车"));
    // The pointer is kept to compare identity later: the way back must reach this very screen, not
    // another of the same class.
    const auto* cart = topScreen();
    ASSERT_TRUE(screens::isScreenOfClass(cart, "MicroMallLayout1CartViewController"));

    // From a list above the cart, the way leads back to it.
    navigation_->pushViewController(screens::createScreen("QuonProductListLayout1ViewController"), false);
    auto* upper = dynamic_cast<List*>(topScreen());
    ASSERT_NE(upper, nullptr);
    upper->jumpTo(product::kCart);
    EXPECT_EQ(topScreen(), cart);
    // The stack held the first list, the cart and the upper list. Going back leaves two, where
    // pushing another cart would have made four.
    EXPECT_EQ(navigation_->viewControllers().size(), 2U);
}

// Without a database the cart keeps nothing, and the button says so rather than telling of a new line.
TEST_F(ProductListTest, WithoutADatabaseTheCartButtonSaysNothingWasAdded) {
    serve(kCategory, productPage(kTwoTeas));
    const auto list = openList();
    const auto cell = row(*list, 0);
    ASSERT_NE(cell, nullptr);
    // The database goes once the list is on screen, so the failure lies in adding to the cart and
    // not in loading the list.
    loseTheDatabase();
    tap(cell->addShopcarButton());
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "添加到购物车失败");
}

// The filter button has three outcomes here: without a big category it opens the category grid,
// with a grid below it goes back to that one, and with a big category but nothing suitable below
// it stays put.
TEST_F(ProductListTest, ARowOpensTheDetailOfItsProductAndTheFilterButtonFollowsTheStack) {
    serve(kCategory, productPage(R"([{"id": 2001, "productName": "龙井"}])"));
    const auto list = openList();
    list->didSelectedAtIndex(list->dataTableView(), 0);
    const auto* detail = topScreen();
    ASSERT_TRUE(screens::isScreenOfClass(detail, "QuonProductListLayout1DetailViewController"));
    // Leaves the detail, so that the list is on top again and the filter button acts from there.
    navigation_->popViewController(false);

    tap(list->filterButton());
    EXPECT_TRUE(screens::isScreenOfClass(topScreen(), "CategoryLevel1Layout1ViewController"));
    navigation_->pushViewController(screens::createScreen("QuonProductListLayout1ViewController"), false);
    auto* upper = dynamic_cast<List*>(topScreen());
    ASSERT_NE(upper, nullptr);
    upper->setBigCode("C01");
    upper->flterButtonAction();  // back to the category grid below
    EXPECT_TRUE(screens::isScreenOfClass(topScreen(), "CategoryLevel1Layout1ViewController"));

    // A big category and no grid or merchant list below: the button does nothing.
    const auto fromHome = openList([](List& screen) { screen.setBigCode("C02"); });
    tap(fromHome->filterButton());
    EXPECT_EQ(topScreen(), fromHome.get());
}

}  // namespace
}  // namespace vorn::testing
