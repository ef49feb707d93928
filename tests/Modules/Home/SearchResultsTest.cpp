/*
 * Runs searches from the search page to the result page against a test server, and checks the
 * requests sent, the rows kept and what a row or its cart button leads to. search() does the
 * common part: it picks the type, enters the keyword, opens the result page and waits for the
 * first answer. A test must therefore serve the first page of results before it calls search(),
 * and serve the next answer before it asks the page to load more or start again.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Home/Home_PageLayout14SearchViewController.h"
#include "Classes/Modules/Home/SearchResultPages.h"
#include "Classes/Screens/CellFactory.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "tests/Modules/Home/HomeScreenTest.h"

namespace vorn::testing {
namespace {

constexpr const char* kShops = "mctab_getAllBranchInfoByPage.action";
constexpr const char* kProducts = "tabs_getWJProductListByCategory.action";
constexpr const char* kInformation = "tabs_getPhotoInfoTabFromL2ToL1.action";

// A page of results: the records, with 4 in all at 2 per page.
std::string resultPage(const std::string& records, int current) {
    // The totals are fixed whatever the records are, so after page 1 there is a further page to
    // ask for, even when the list is short or empty.
    return R"({"count": 4, "pageCount": 2, "current": )" + std::to_string(current) + R"(, "pageList": )" +
           records + "}";
}

// The product row of the product module: it reports its cart button.
class ProductCell : public VornBaseTableViewCell, public ProductListCellDelegateReceiver {
  public:
    void setDelegate(QuonProductListCellDelegate* delegate) override { delegate_ = delegate; }
    // Uses the delegate without a check, so the cell must come from the page's table, which has
    // set it, and not be built by hand.
    void tapCartButton() { delegate_->addToCart(*this, dataInfo()); }

  private:
    QuonProductListCellDelegate* delegate_ = nullptr;
};

// A detail screen that keeps what it is handed.
class DetailScreen : public VornBaseViewController, public DataInfoReceiver, public ProductIdReceiver {
  public:
    // Branches arrive as a whole record and products as an id, so one class can stand in for both
    // detail screens.
    void setDataInfo(const Dictionary& record) override { record_ = record; }
    void setProductId(const std::string& id) override { productId_ = id; }
    Dictionary record_;
    std::string productId_;
};

class SearchResultsTest : public HomeScreenTest {
  protected:
    // The result page the search page opens for the type and keyword.
    HomeSearchResultsViewController* search(int typeTag, const std::string& keyword) {
        searchPage_ =
            showScreen<Home_PageLayout14SearchViewController>("Home_PageLayout14SearchViewController");
        searchPage_->view();
        // The type is chosen before the search button is pressed, because that button opens the
        // page for the type set at that moment.
        tap(*searchPage_->typeButtons()[static_cast<std::size_t>(typeTag - 100)]);
        searchPage_->keywordTextField()->setText(keyword);
        tap(*searchPage_->searchButton());
        // Null if another kind of screen came up. The screen stack owns the page, so the pointer
        // is good only while the page stays on it.
        auto* results = dynamic_cast<HomeSearchResultsViewController*>(topScreen());
        settle();
        return results;
    }
    static std::vector<std::string> ids(const HomeSearchResultsViewController& page) {
        std::vector<std::string> found;
        for (const Dictionary& row : page.dataSource()) {
            // A record without an id adds an empty string, so the result has one entry for each
            // row.
            found.push_back(platform::stringForKey(row, "id"));
        }
        return found;
    }

    std::shared_ptr<Home_PageLayout14SearchViewController> searchPage_;
};

TEST_F(SearchResultsTest, ASearchOpensItsTypesPageWithTheKeywordAsOneValue) {
    struct Case {
        int typeTag;
        const char* action;
        const char* keywordParameter;
        const char* tabId;
        const char* title;
    };
    // Each type has its own action and its own name for the keyword, and takes its title and tab
    // id from its module's tab, not from the home page.
    const Case cases[] = {{100, kProducts, "productName", "1002", "好茶"},
                          {101, kShops, "branchName", "1007", "门店"},
                          {102, kInformation, "searchKey", "1008", "资讯"}};
    // The keyword has characters that mean something in a query. Sent unescaped, it would end at
    // "&", add a parameter "type" and lose everything after "#".
    const std::string keyword = " 茶&type=1#top ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        serve(c.action, resultPage("[]", 1));
        const auto* page = search(c.typeTag, keyword);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->title(), c.title);
        const auto requests = requestsFor(c.action);
        ASSERT_EQ(requests.size(), 1U);
        EXPECT_EQ(requests.front().queryValue(c.keywordParameter), keyword);
        EXPECT_EQ(requests.front().queryValue("customizeTabId"), c.tabId);
        EXPECT_EQ(requests.front().queryValue("current"), "1");
        // No "type" parameter may appear, which shows that the keyword was not split.
        EXPECT_EQ(requests.front().query.count("type"), 0U);
        EXPECT_EQ(requests.front().query.count("categoryCode"), 0U);
    }
}

TEST_F(SearchResultsTest, NothingFoundShowsTheEmptyListLabel) {
    serve(kShops, resultPage("[]", 1));
    const auto* page = search(101, "无");
    EXPECT_TRUE(page->dataSource().empty());
    // An empty result is an answer like any other: the label appears and the progress display goes
    // away.
    EXPECT_FALSE(page->dataTableView()->noDataLabel().isHidden());
    EXPECT_FALSE(page->progressHUD()->isVisible());
}

// Page 2 repeats a branch of page 1: it is updated in place; a record without "id" is always added.
TEST_F(SearchResultsTest, AFurtherPageIsMergedById) {
    serve(kShops, resultPage(R"([{"id": "1", "branchName": "东店"}, {"id": "2", "branchName": "西店"}])", 1));
    auto* page = search(101, "店");
    EXPECT_EQ(page->dataSource().size(), 2U);
    EXPECT_TRUE(page->dataTableView()->noDataLabel().isHidden());
    // Comes from pageCount in the reply and not from the number of rows received.
    EXPECT_EQ(page->totalPage(), 2);

    // This answer replaces the earlier one for the same action, so it has to be served after the
    // first page is loaded.
    serve(kShops, resultPage(R"([{"id": "2", "branchName": "西店新址"}, {"branchName": "无名"},
                                 {"id": "3", "branchName": "南店"}])",
                             2));
    page->reloadMoreDataOfTableView(*page->dataTableView());
    settle();
    EXPECT_EQ(requestsFor(kShops).back().queryValue("current"), "2");
    // Branch 2 keeps its place, and the new records follow in the order of the reply: two rows and
    // three records make four rows, not five.
    EXPECT_EQ(ids(*page), (std::vector<std::string>{"1", "2", "", "3"}));
    EXPECT_EQ(platform::stringForKey(page->dataSource()[1], "branchName"), "西店新址");
    EXPECT_EQ(page->currentPage(), 2);
    EXPECT_EQ(page->dataTableView()->dataTableView().numberOfRows(0), 4);
    // The shop row shows the branch's name.
    const auto cell = page->dataTableView()->dataTableView().cellForRow({0, 1});
    ASSERT_NE(cell, nullptr);
    // Looks for the name in quotes in the printed view tree, so the test does not depend on which
    // label of the row shows it.
    EXPECT_NE(platform::dumpViewTree(*cell).find("\"西店新址\""), std::string::npos);
}

// Under a list shorter than the page the footer rests at the foot of the list, not right under the rows.
TEST_F(SearchResultsTest, UnderAShortListTheFooterRestsAtTheListsFoot) {
    serve(kShops, resultPage(R"([{"id": "1", "branchName": "东店"}])", 1));
    auto* page = search(101, "店");
    VornSimpleTableView& list = *page->dataTableView();
    ASSERT_NE(list.dataTableView().cellForRow({0, 0}), nullptr);
    const double listHeight = list.frame().height();
    // Makes sure that the list is taller than its single row; otherwise the checks below could not
    // tell the foot of the list from the end of the rows.
    EXPECT_GT(listHeight, 91);
    EXPECT_EQ(list.tableHeight(), listHeight);
    EXPECT_EQ(list.refreshFooterView().frame().y(), listHeight);
}

TEST_F(SearchResultsTest, AFailedLoadMoreKeepsTheRowsAndAPullStartsAgain) {
    serve(kInformation, resultPage(R"([{"id": "1", "title": "新茶"}, {"id": "2", "title": "旧茶"}])", 1));
    auto* page = search(102, "茶");
    // Only the second request fails, so the rows of page 1 are already there and must remain.
    server_->answerWithStatus("/Vornia/" + std::string(kInformation), 500);
    page->reloadMoreDataOfTableView(*page->dataTableView());
    settle();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "加载失败");
    visibleAlert()->tapButton("确定");
    EXPECT_EQ(ids(*page), (std::vector<std::string>{"1", "2"}));
    // A failure has to clear the flag as well, or the page would go on as if a request were still
    // running.
    EXPECT_FALSE(page->loading());

    serve(kInformation, resultPage(R"([{"id": "9", "title": "春茶"}])", 1));
    page->reloadDataOfTableView(*page->dataTableView());
    settle();
    EXPECT_EQ(requestsFor(kInformation).back().queryValue("current"), "1");
    // Starting again replaces the rows instead of merging them: 1 and 2 are gone though the new
    // page does not mention them.
    EXPECT_EQ(ids(*page), (std::vector<std::string>{"9"}));
}

TEST_F(SearchResultsTest, AProductPullHoldsOffALoadMoreUntilItIsAnswered) {
    serve(kProducts, resultPage(R"([{"id": "1"}, {"id": "2"}])", 1));
    auto* page = search(100, "茶");
    // No settle() follows, so the request is still under way when the next call asks for more.
    page->reloadDataOfTableView(*page->dataTableView());
    EXPECT_TRUE(page->loading());
    page->reloadMoreDataOfTableView(*page->dataTableView());  // ignored: the pull runs
    settle();
    // One request came from the search and one from the pull; a load more that was let through
    // would have made a third.
    EXPECT_EQ(requestsFor(kProducts).size(), 2U);
    EXPECT_EQ(requestsFor(kProducts).back().queryValue("current"), "1");
    EXPECT_EQ(dynamic_cast<Home_PageLayout14SearchProductViewController*>(page)->currentIndex(), 1);
}

TEST_F(SearchResultsTest, ARowOpensItsModulesDetail) {
    registerScreen<DetailScreen>("QuonAbout_MerchantLayout1DetailViewController");
    registerScreen<DetailScreen>("QuonProductListLayout1DetailViewController");
    const Dictionary branch = {{"id", "7"}, {"branchName", "东店"}};
    serve(kShops, resultPage(Dictionary::array({branch}).dump(), 1));
    auto* shops = search(101, "东");
    shops->didSelectedAtIndex(*shops->dataTableView(), 0);
    auto* detail = dynamic_cast<DetailScreen*>(topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->record_, branch);
    // The detail is given the merchant tab's id, "1007", where a branch opened from the home page
    // keeps that page's own.
    EXPECT_EQ(platform::stringForKey(detail->controllerInfo(), "TabId"), "1007");

    // The id is a number in this reply, and the detail must receive it as the text "2001".
    serve(kProducts, resultPage(R"([{"id": 2001, "productName": "龙井"}])", 1));
    auto* products = search(100, "龙井");
    products->didSelectedAtIndex(*products->dataTableView(), 0);
    detail = dynamic_cast<DetailScreen*>(topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->productId_, "2001");
    // The list has one row, so index 5 is out of range, and the detail opened before must stay on
    // top.
    products->didSelectedAtIndex(*products->dataTableView(), 5);  // no such row
    EXPECT_EQ(topScreen(), detail);
}

TEST_F(SearchResultsTest, TheCartButtonStoresTheFirstColourAndTellsWhetherItWasThere) {
    // The class has to be registered before the search, because the rows are made from whatever is
    // registered under this name.
    context_->cellRegistry().registerClass("QuonProductListLayout1Cell",
                                           [] { return std::make_shared<ProductCell>(); });
    // Two colours are offered, of which the first is stored. The list "sizes" is empty, so the
    // size comes from "size".
    serve(kProducts, resultPage(R"([{"id": "2001", "productName": "龙井", "price": "168", "colors": "红,绿",
                                      "sizes": "", "size": "250g",
                                      "productImageVOList": [{"imageURL": "http://pics/t.png"}]}])",
                                1));
    auto* page = search(100, "龙井");
    const auto cell =
        std::dynamic_pointer_cast<ProductCell>(page->dataTableView()->dataTableView().cellForRow({0, 0}));
    ASSERT_NE(cell, nullptr);

    cell->tapCartButton();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "成功添加到购物车");
    // This button only closes the alert, so the result page stays on top and the same cell can be
    // tapped again.
    EXPECT_TRUE(visibleAlert()->tapButton("继续逛逛"));
    EXPECT_EQ(topScreen(), page);
    const auto items = VornCartDao::sharedDao().loadAllItems().value();
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items.front().color, "红");
    EXPECT_EQ(items.front().size, "250g");
    EXPECT_EQ(items.front().amount, 1);
    EXPECT_EQ(items.front().imageUrl, "http://pics/t.png");

    // The same product in the same colour and size is already stored, so the message changes and
    // no second item is added.
    cell->tapCartButton();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "购物车内已有该商品");
    EXPECT_TRUE(visibleAlert()->tapButton("去购物车"));
    EXPECT_TRUE(screens::isScreenOfClass(topScreen(), "MicroMallLayout1CartViewController"));
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->size(), 1U);
}

TEST_F(SearchResultsTest, WithoutADatabaseTheCartButtonSaysNothingWasAdded) {
    context_->cellRegistry().registerClass("QuonProductListLayout1Cell",
                                           [] { return std::make_shared<ProductCell>(); });
    serve(kProducts, resultPage(R"([{"id": "2001", "productName": "龙井", "price": "168"}])", 1));
    auto* page = search(100, "龙井");
    const auto cell =
        std::dynamic_pointer_cast<ProductCell>(page->dataTableView()->dataTableView().cellForRow({0, 0}));
    ASSERT_NE(cell, nullptr);
    // The database goes only after the row is on the screen, so storing the item is the one step
    // that can fail.
    loseTheDatabase();
    cell->tapCartButton();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "添加到购物车失败");
}

TEST_F(SearchResultsTest, TheProductListTakesTheWholeHeightUnderOtherHomeLayouts) {
    const Dictionary bars = {{"templateType", 1}, {"tabBarHeight", 49}, {"navigationBarHeight", 44}};
    platform::writePropertyList(bundle_.file("config.plist"),
                                {{"Templates", {{"layout16", bars}, {"layout3", bars}}}});
    // The test means something only if the bottom margin is not zero, so it stops here when the
    // settings written above have not taken effect.
    ASSERT_EQ(VornBaseViewController::getBottomMargin(), 49);
    for (const char* layout : {"layout16", "layout3"}) {
        SCOPED_TRACE(layout);
        installDescription(description(layout));
        serve(kProducts, resultPage("[]", 1));
        const auto* page = search(100, "茶");
        // Only layout 16 leaves room for the bar, so with the same settings the list under layout
        // 3 is 49 taller.
        const double bottom =
            std::string(layout) == "layout16" ? VornBaseViewController::getBottomMargin() : 0;
        EXPECT_EQ(
            page->dataTableView()->frame().height(),
            VornBaseViewController::getViewFrameHeight() - VornBaseViewController::getTopMargin() - bottom);
    }
}

}  // namespace
}  // namespace vorn::testing
