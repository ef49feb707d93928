/*
 * Opens the home page against a test server and checks what a person would find: section heights
 * and positions, label texts, and the screen a tap leads to. A test serves the reply first, then
 * opens the page, which loads its view and waits for its requests, and only then reads frames or
 * taps buttons. Screens registered under a product or merchant class name stand in for the real
 * ones and keep what the page hands over. The price and cell tests at the end need no page and
 * call the functions or a bare cell directly.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Home/HomePriceText.h"
#include "Classes/Modules/Home/Home_PageLayout16ViewController.h"
#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1Cell.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/Modules/Home/HomeRecords.h"
#include "tests/Modules/Home/HomeScreenTest.h"

namespace vorn::testing {
namespace {

constexpr const char* kAction = "tabs_getIndexDetail3.action";

using home_records::branches;
using home_records::categories;
using home_records::products;
using home_records::records;

// A product-side screen that keeps what it is handed.
class ProductScreen : public VornBaseViewController,
                      public ProductIdReceiver,
                      public BigCodeReceiver,
                      public HideSearchViewReceiver,
                      public DataInfoReceiver {
  public:
    // The setters only store, so a field still at its default after a tap shows that the page did
    // not call that setter.
    void setProductId(const std::string& id) override { productId = id; }
    void setBigCode(const std::string& code) override { bigCode = code; }
    void setHideSearchView(bool hide) override { hidesSearch = hide; }
    void setDataInfo(const Dictionary& record) override { dataInfo = record; }
    std::string productId;
    std::string bigCode;
    bool hidesSearch = false;
    Dictionary dataInfo;
};

// The base fixture has already installed the "layout16" description, so a test that needs other
// tabs or another layout must install its own before it calls openPage.
class HomePageLayout16Test : public HomeScreenTest {
  protected:
    std::shared_ptr<Home_PageLayout16ViewController> openPage(const Dictionary& reply) {
        // The reply is put in place before the page exists, so the first request already finds it.
        serve(kAction, reply.dump());
        return openPage();
    }
    // Opens the page on whatever the server holds at the moment; tests that serve the reply
    // themselves or go offline use this form directly.
    std::shared_ptr<Home_PageLayout16ViewController> openPage() {
        auto page = showScreen<Home_PageLayout16ViewController>("Home_PageLayout16ViewController");
        // The tab id has to be set before view() loads the page. "1001" is the customizeTabId that
        // the description gives the home page.
        page->setControllerInfo({{"TabId", "1001"}});
        page->view();
        // Without this wait the checks would read the page before its reply has arrived.
        settle();
        return page;
    }
    template <typename Screen>
    const Screen* top() const {
        // Gives null when the top screen is of another class, so callers assert on the result
        // before they read through it.
        return dynamic_cast<const Screen*>(topScreen());
    }
    // Sections are stacked, so a test compares one section's y with the bottom of the section
    // above it instead of fixed coordinates.
    static double bottom(const platform::View& view) { return view.frame().maxY(); }
};

// Under the tab bar the page lies between the bars; a home page that stands alone (its layout of no
// template type: no tab bar, no navigation bar) fills the whole view below the status bar.
TEST_F(HomePageLayout16Test, APageStandingAloneFillsTheWholeViewBelowTheStatusBar) {
    const Dictionary bars = {{"tabBarHeight", 49}, {"navigationBarHeight", 44}};
    // The copy differs from the other template in templateType alone, so the difference in height
    // can only come from that key.
    Dictionary underTabs = bars;
    underTabs["templateType"] = 1;
    platform::writePropertyList(bundle_.file("config.plist"),
                                {{"Templates", {{"layout16", bars}, {"layout3", underTabs}}}});
    // The standing page gets the full 460; under the tab bar the two bars come off: 460 - 49 - 44
    // = 367.
    for (const auto& [layout, height] : {std::pair{"layout16", 460.0}, std::pair{"layout3", 367.0}}) {
        SCOPED_TRACE(layout);
        installDescription(description(layout));
        serve(kAction, "{}");
        const auto page = openPage();
        EXPECT_EQ(page->page().containScrollView->frame().height(), height);
    }
}

TEST_F(HomePageLayout16Test, TheCategoryMenuShowsEightTilesAtMost) {
    registerScreen<ProductScreen>("QuonProductListLayout1ViewController");
    Dictionary data = description("layout16");
    data["dataList"].push_back(tab("QuonProductList", "1020", "茶品"));
    // tab() sets the tag to the module's name, so it is overwritten here. Two tabs carry the same
    // tag on purpose: the title checked below shows that the later one is used.
    data["dataList"].back()["sysTabNameTag"] = "CategoryLevel1";
    data["dataList"].push_back(tab("QuonProductList", "1021", "全部分类"));
    data["dataList"].back()["sysTabNameTag"] = "CategoryLevel1";
    installDescription(data);
    struct Case {
        int count;
        double menuHeight;
        const char* tile5;  // the sixth tile's label
        const char* tile8;  // the eighth tile's label
        const char* eighthOpens;
    };
    // Tiles stand in rows of 82.5, so four need one row and five need two, 165. Eight categories
    // fill every tile; with nine, the eighth tile becomes "更多" and the eighth and ninth categories
    // have no tile of their own.
    const Case cases[] = {{5, 165, "", "", nullptr},
                          {4, 82.5, "", "", nullptr},
                          {9, 165, "类6", "更多", "CategoryLevel1Layout1ViewController"},
                          {8, 165, "类6", "类8", "QuonProductListLayout1ViewController"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const auto page = openPage({{"productClass", categories(c.count)}});
        const Home_PageLayout16View& parts = page->page();
        EXPECT_EQ(parts.productMenuView->frame().height(), c.menuHeight);
        EXPECT_EQ(parts.productLabels[0]->text(), "类1");
        // Labels beyond the number of categories must be empty: with five categories the sixth
        // label, index 5, has no text.
        EXPECT_EQ(parts.productLabels[5]->text(), c.tile5);
        EXPECT_EQ(parts.productLabels[7]->text(), c.tile8);
        // The hot products follow the menu without a gap, so they move up when the menu has a
        // single row.
        EXPECT_EQ(parts.hotProductView->frame().y(), bottom(*parts.productMenuView));

        // The eighth button is tapped even when it has no category behind it; in that case the
        // page itself must stay on top.
        tap(*parts.productButtons[7]);
        if (c.eighthOpens == nullptr) {
            EXPECT_EQ(topScreen(), page.get());
            continue;
        }
        EXPECT_TRUE(screens::isScreenOfClass(topScreen(), c.eighthOpens));
        if (c.count > 8) {
            EXPECT_EQ(topScreen()->title(), "全部分类");  // the last tab tagged "CategoryLevel1"
        } else {
            // With exactly eight categories the last tile is an ordinary one: it hands its code to
            // the product list, whose title is the category's name and not the tab's.
            const auto* list = top<ProductScreen>();
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->title(), "类8");
            EXPECT_EQ(list->bigCode, "C8");
            EXPECT_TRUE(list->hidesSearch);
        }
    }
}

TEST_F(HomePageLayout16Test, SectionsCollapseWhenTheirListsAreEmpty) {
    // The reply is an object without any keys, so the page has to treat a missing list like an
    // empty one.
    const auto page = openPage(Dictionary::object());
    const Home_PageLayout16View& parts = page->page();
    EXPECT_TRUE(parts.hotProductView->isHidden());
    EXPECT_EQ(parts.hotProductView->frame().height(), 0);
    EXPECT_EQ(page->rollScrollView()->frame().height(), 0);
    // A collapsed section keeps its place in the stack: the hot products have no height, yet the
    // gap of 8 above the roll remains.
    EXPECT_EQ(page->rollScrollView()->frame().y(), bottom(*parts.productMenuView) + 8);
    EXPECT_TRUE(parts.pageControl->isHidden());
    EXPECT_EQ(parts.merchantTableView->frame().height(), 0);
    // The roll has no height either, so this view starts 8 + 8 = 16 below the category menu.
    EXPECT_EQ(page->advertistingView()->frame().y(), bottom(*page->rollScrollView()) + 8);
    EXPECT_TRUE(page->advertistingView()->isHidden());
    EXPECT_EQ(parts.tbView->frame().height(), 0);
}

TEST_F(HomePageLayout16Test, ListsTakeTheirRowsAndTheContentEndsBelowTheProducts) {
    const auto page = openPage({{"recommendBranchInfoList", branches(7)}, {"productList", products(5)}});
    const Home_PageLayout16View& parts = page->page();
    // Seven branches are served and five are kept; the count, the table's rows and its height must
    // agree on that.
    EXPECT_EQ(page->merchantCount(), 5);
    EXPECT_EQ(parts.merchantTableView->numberOfRows(0), 5);
    EXPECT_EQ(parts.merchantTableView->frame().height(), 495);
    // Products are grouped in pairs, so five make the rows (1, 2), (3, 4) and (5), and the last
    // row has one entry.
    EXPECT_EQ(page->datalistInDataSource().size(), 3U);
    EXPECT_EQ(page->datalistInDataSource()[2].size(), 1U);
    EXPECT_EQ(parts.tbView->frame().height(), 694);
    // The content height is measured from the end of the product table, so it must be set after
    // the table has its final height, or the last rows could not be scrolled into view.
    EXPECT_EQ(page->page().containScrollView->contentSize().height, bottom(*parts.tbView) + 112);
}

// With more than thirteen products the first thirteen show, in pairs and the thirteenth alone.
TEST_F(HomePageLayout16Test, TheProductRowsTakeTheFirstThirteenProducts) {
    const auto page = openPage({{"productList", products(15)}});
    const Dictionary& rows = page->datalistInDataSource();
    // Stops the test here if rows are missing, since the lines below index into them. Thirteen
    // products make six pairs and a single, which is seven rows.
    ASSERT_EQ(rows.size(), 7U);
    // Row r, counted from zero, holds products 2r + 1 and 2r + 2, so the second entry of row 5 is
    // product 12.
    EXPECT_EQ(platform::stringForKey(rows[5][1], "id"), "12");
    ASSERT_EQ(rows[6].size(), 1U);
    EXPECT_EQ(platform::stringForKey(rows[6][0], "id"), "13");
}

TEST_F(HomePageLayout16Test, TheRollTurnsThroughAtMostThreeAdvertisedProducts) {
    struct Case {
        int count;
        bool dotsHidden;
        std::vector<int> pages;  // after each 5 s step
    };
    // A single picture has nowhere to turn and hides its dots. Two pictures alternate. Five are
    // cut to three, so the page runs 1, 2 and then wraps to 0.
    const Case cases[] = {{1, true, {0, 0}}, {2, false, {1, 0, 1}}, {5, false, {1, 2, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const auto page = openPage(
            {{"advertiseProducts", records(c.count, [](int i) {
                  return Dictionary{{"id", std::to_string(i)}, {"advertisingImage", "http://pics/a.png"}};
              })}});
        EXPECT_EQ(page->rollScrollView()->frame().height(), Home_PageLayout16ViewController::kRollHeight);
        EXPECT_EQ(page->page().pageControl->isHidden(), c.dotsHidden);
        // The dots count the pictures that are shown and not the records served: five records give
        // three dots.
        EXPECT_EQ(page->page().pageControl->numberOfPages(), std::min(c.count, 3));
        for (const int expected : c.pages) {
            advance(Home_PageLayout16ViewController::kRollSeconds);
            EXPECT_EQ(page->currentRollPage(), expected);
        }
    }
}

TEST_F(HomePageLayout16Test, ProductsAndBranchesOpenTheirDetails) {
    // Both detail screens are replaced before anything is tapped, so what the page passes on can
    // be read back.
    registerScreen<ProductScreen>("QuonProductListLayout1DetailViewController");
    registerScreen<ProductScreen>("QuonAbout_MerchantLayout1DetailViewController");
    const auto page = openPage({{"hotSaleList", products(2)},
                                {"productList", products(3)},
                                {"recommendBranchInfoList", branches(2)}});
    const Home_PageLayout16View& parts = page->page();
    EXPECT_EQ(parts.hotProductNames[1]->text(), "茶2");
    // The record has the price "25", the unit "3" and the currency "1", which read as 25, "件" and
    // "元".
    EXPECT_EQ(parts.hotProductPrices[0]->text(), "￥25元/件");
    EXPECT_EQ(parts.hotProductNames[2]->text(), "");

    tap(*parts.hotProductButtons[1]);
    ASSERT_NE(top<ProductScreen>(), nullptr);
    EXPECT_EQ(top<ProductScreen>()->productId, "2");
    // Goes back to the home page, so that the next tap and the check on the top screen start from
    // there.
    navigation_->popToRootViewController(false);
    tap(*parts.hotProductButtons[2]);  // no third hot product
    EXPECT_EQ(topScreen(), page.get());

    // The second row holds the third product alone, in its left box.
    const auto cell = std::dynamic_pointer_cast<Home_PageLayout16ViewCell>(parts.tbView->cellForRow({0, 1}));
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->productView(0).isHidden());
    EXPECT_TRUE(cell->productView(1).isHidden());
    // Box 0 of row 1 is the product at position 2 * 1 + 0 = 2, counted from zero, and that one has
    // the id "3".
    tap(cell->productButton(0));
    ASSERT_NE(top<ProductScreen>(), nullptr);
    EXPECT_EQ(top<ProductScreen>()->productId, "3");
    navigation_->popToRootViewController(false);

    // The branch rows lie on white.
    const auto branchRow = std::dynamic_pointer_cast<merchant::QuonAbout_MerchantLayout1Cell>(
        parts.merchantTableView->cellForRow({0, 1}));
    ASSERT_NE(branchRow, nullptr);
    EXPECT_EQ(branchRow->view1().backgroundColor(), platform::Color::white());
    // Row 1 is the second branch. The selection is reported straight to the page, without a touch
    // on the table.
    page->didSelectRow(*parts.merchantTableView, {0, 1});
    ASSERT_NE(top<ProductScreen>(), nullptr);
    // A branch goes over as its whole record, while a product goes over as its id alone.
    EXPECT_EQ(top<ProductScreen>()->dataInfo, branches(2)[1]);
    // The detail takes over the home page's own controller info, so its tab id stays that of the
    // home page.
    EXPECT_EQ(top<ProductScreen>()->controllerInfo(), page->controllerInfo());
}

TEST_F(HomePageLayout16Test, MoreMerchantsOpensTheFirstMerchantTab) {
    for (const bool withMerchants : {true, false}) {
        SCOPED_TRACE(withMerchants);
        // The flag drops all three module tabs. The reply has a branch in both runs, so only the
        // tabs decide whether the action can open anything.
        installDescription(description("layout16", withMerchants));
        const auto page = openPage({{"recommendBranchInfoList", branches(1)}});
        page->moreMerchantAction();
        if (!withMerchants) {
            EXPECT_EQ(topScreen(), page.get());
            continue;
        }
        EXPECT_TRUE(screens::isScreenOfClass(topScreen(), "QuonAbout_MerchantLayout1ViewController") ||
                    dynamic_cast<const screens::PlaceholderScreen*>(topScreen()) != nullptr);
    }
}

TEST_F(HomePageLayout16Test, OfflineWithoutAStoredCopyThePageStaysQuiet) {
    // The server has to go before the page opens, so that the very first request fails.
    goOffline();
    const auto page = openPage();
    EXPECT_EQ(visibleAlert(), nullptr);
    // The failed request must still take the progress display down, or it would lie over the page
    // for good.
    EXPECT_FALSE(page->progressHUD()->isVisible());
}

TEST(HomePageLayout16CellTest, PricesReadTheirCurrencyAndUnitWords) {
    // A unit of "other" takes its word from unit_text, and a currency or unit without a word adds
    // nothing, not even the slash. A price that is missing, null, blank or no number reads "暂不出售"
    // whatever the other fields say.
    const struct {
        const char* product;
        const char* price;
    } cases[] = {{R"({"price": 25, "unit": "3", "currency": "1"})", "￥25元/件"},
                 {R"({"price": "25", "unit": "0", "unit_text": "", "currency": "9"})", "￥25"},
                 {R"({"price": "8.5", "unit": "other", "unit_text": "盒", "currency": "2"})", "￥8.5港币/盒"},
                 {R"({"unit": "3", "currency": "1"})", "暂不出售"},
                 {R"({"price": null, "unit": "3", "currency": "1"})", "暂不出售"},
                 {R"({"price": " ", "currency": "1"})", "暂不出售"},
                 {R"({"price": "abc", "unit": "3", "currency": "1"})", "暂不出售"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        Home_PageLayout16ViewCell cell;
        // The same product goes into both boxes, so the left and the right label are each checked
        // against every case.
        cell.setDataListInfo(Dictionary::array({Dictionary::parse(c.product), Dictionary::parse(c.product)}));
        EXPECT_EQ(cell.priceLabel(0).text(), c.price);
        EXPECT_EQ(cell.priceLabel(1).text(), c.price);
    }
}

// The home pages read a price as the list, the detail and the cart do (a number, or a text that is one,
// counted to the cent) and write its amount in their own way: no fraction for whole yuan, no trailing zero.
TEST(HomePriceTextTest, HomePagesReadPricesAsEveryScreenAndWriteThemInTheirOwnFormat) {
    // The two formats differ only when a priced product has no currency: the home text still adds
    // "元", the hot sale text leaves it out. "12.346" rounds to 12.35, "-0" loses its sign and
    // "1e-400" counts as zero. A negative price is not for sale, while "1e400" is too large and
    // has a text of its own.
    const struct {
        const char* product;
        const char* home;     // layouts 14 and 15
        const char* hotSale;  // layout 16
    } cases[] = {{R"({"price": 12, "unit": "3", "currency": "1"})", "￥12元/件", "￥12元/件"},
                 {R"({"price": "12"})", "￥12元", "￥12"},
                 {R"({"price": 8.5, "unit": "2"})", "￥8.5元/杯", "￥8.5/杯"},
                 {R"({"price": "12.346", "currency": "1"})", "￥12.35元", "￥12.35元"},
                 {R"({"price": " 12 ", "unit": "3", "currency": "1"})", "￥12元/件", "￥12元/件"},
                 {R"({"price": "1e3", "unit": "4", "currency": "1"})", "￥1000元/套", "￥1000元/套"},
                 {R"({"price": "-0", "unit": "3", "currency": "1"})", "￥0元/件", "￥0元/件"},
                 {R"({"price": "1e-400", "currency": "1"})", "￥0元", "￥0元"},
                 {R"({"unit": "3", "currency": "1"})", "暂不出售", "暂不出售"},
                 {R"({"price": null, "unit": "3"})", "暂不出售", "暂不出售"},
                 {R"({"price": "", "unit": "3"})", "暂不出售", "暂不出售"},
                 {R"({"price": "abc", "unit": "3"})", "暂不出售", "暂不出售"},
                 {R"({"price": "NaN"})", "暂不出售", "暂不出售"},
                 {R"({"price": -50})", "暂不出售", "暂不出售"},
                 {R"({"price": "1e400"})", "超出上限", "超出上限"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        const Dictionary product = Dictionary::parse(c.product);
        EXPECT_EQ(home::homePriceText(product), c.home);
        EXPECT_EQ(home::hotSalePriceText(product), c.hotSale);
    }
}

// A delegate that keeps what the cell reports.
struct Reports : Home_PageLayout16ViewCellDelegate {
    // Keeps the numbers in the order received, so a test can check both the values and how many
    // taps were reported.
    void row(Home_PageLayout16ViewCell&, std::int64_t row, std::int64_t item, std::int64_t index) override {
        heard.push_back({row, item, index});
    }
    std::vector<std::array<std::int64_t, 3>> heard;
};

TEST(HomePageLayout16CellTest, ATapReportsTheBoxAndTheRowsItem) {
    Home_PageLayout16ViewCell cell;
    // The item is a number the cell is given and hands back unchanged, which is how its owner can
    // tell which row was tapped.
    cell.setItem(4);
    cell.setDataListInfo(Dictionary::array({Dictionary::parse(R"({"id": "1"})")}));
    cell.cellButtonDidSelected(cell.productButton(0));  // no delegate: nothing
    // The cell is handed the address of this object, so it has to stay alive for as long as taps
    // are sent.
    Reports reports;
    cell.setCellDelegate(&reports);
    cell.cellButtonDidSelected(cell.productButton(0));
    // The right box has no product, yet its tap is still reported with index 1; whoever receives
    // it must check that a product is there.
    cell.cellButtonDidSelected(cell.productButton(1));
    // Each entry is row, item, index. There are two entries for three taps, because the first tap
    // had no delegate to hear it.
    EXPECT_EQ(reports.heard, (std::vector<std::array<std::int64_t, 3>>{{0, 4, 0}, {0, 4, 1}}));
}

// What a person sees on the bar: the logo lies on it while the page shows, whatever the items do.
TEST_F(HomePageLayout16Test, TheLogoShowsOnTheNavigationBarAndStaysWhenItsItemsChange) {
    bundle_.write("projectinfo.bundle/www/css/logo_2.png", pngPicture());
    Dictionary data = description("layout16");
    // Entry 0 of the list is the splash record, so entry 1 is the home page, whose data names the
    // logo.
    data["dataList"][1]["data"]["logo"] = "default";
    installDescription(data);
    // Counts the visible logos instead of looking for one, so a logo added twice when the items
    // are redrawn fails the test as well.
    const auto logosShown = [&] {
        int shown = 0;
        for (const auto& view : navigation_->navigationBar().subviews()) {
            const auto* picture = dynamic_cast<const platform::ImageView*>(view.get());
            // The order of the conditions matters: the picture and its image are tested before the
            // image's name is read.
            shown += picture != nullptr && !picture->isHidden() && picture->image() &&
                     picture->image()->name() == "logo_2.png";
        }
        return shown;
    };
    serve(kAction, Dictionary::object().dump());
    const auto page = openPage();
    navigation_->navigationBar().setTitleColor(platform::Color::white());  // the items are drawn again
    EXPECT_EQ(logosShown(), 1);

    // The bar is shared by all screens on the stack, so the logo must go when another screen
    // covers the page and come back when that screen is popped.
    navigation_->pushViewController(std::make_shared<VornBaseViewController>(), false);
    EXPECT_EQ(logosShown(), 0);
    navigation_->popViewController(false);
    EXPECT_EQ(logosShown(), 1);
}

}  // namespace
}  // namespace vorn::testing
