/*
 * Opens the category list and the article list of the information module against the fixture's
 * test server, then checks both the requests that arrived and what the screens show. A test sets
 * its replies with serve() before opening a screen, and settle() runs the requests to their end
 * before anything is compared. Once stopServer() has run, the server object is gone, so
 * requestsOf(), serve() and fail() must not be called again in that test.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Information/InformationArticleCell.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1Cell.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1ViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout2ViewController.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Platform/UI/Application.h"
#include "tests/Modules/Information/InformationTest.h"

namespace vorn::testing {
namespace {

using information::QuonPhoto_H_Info_Tab_Level2Layout1ViewController;
using information::QuonPhoto_H_Info_Tab_Level2Layout2ViewController;

constexpr const char* kCategories = "tabs_getPhotoInfoTabCategory.action";
constexpr const char* kBanner = "tabs_getPhotoInfoTabList.action";
constexpr const char* kArticles = "tabs_getPhotoInfoTabFromL2ToL1.action";

// Tests pick from this by position: [0] has code C01, [1] has code C02. The code, not the id, goes
// out as categoryId and ends the key of the stored page.
const Dictionary kTwoCategories =
    Dictionary::parse(R"([{"id":1,"itemName":"绿茶","code":"C01"},{"id":2,"itemName":"红茶","code":"C02"}])");

class InformationListsTest : public InformationTest {
  protected:
    // The rows can be checked as soon as this returns: settle() waits until no request is open and
    // then empties the main loop. Replies must be served before the call.
    std::shared_ptr<QuonPhoto_H_Info_Tab_Level2Layout1ViewController> openCategories() {
        auto screen = showScreen<QuonPhoto_H_Info_Tab_Level2Layout1ViewController>(
            "QuonPhoto_H_Info_Tab_Level2Layout1ViewController");
        screen->view();
        settle();
        return screen;
    }
    // The article list of `category`, as the category list opens it.
    std::shared_ptr<QuonPhoto_H_Info_Tab_Level2Layout2ViewController> openArticles(
        const Dictionary& category) {
        // The category is handed over through the setup function, ahead of view(), because the
        // article request is built from its code.
        auto screen = showScreen<QuonPhoto_H_Info_Tab_Level2Layout2ViewController>(
            "QuonPhoto_H_Info_Tab_Level2Layout2ViewController",
            [&category](QuonPhoto_H_Info_Tab_Level2Layout2ViewController& shown) {
                shown.setDataInfo(category);
            });
        screen->view();
        settle();
        return screen;
    }
    void serveBanner() {
        serve(kBanner, {{"pageList",
                         {{{"picture1", "p1.png"}, {"title", "新茶"}, {"URL", "www.tea.example"}},
                          {{"picture1", "p2.png"}, {"title", "茶具"}, {"URL", ""}}}}});
    }
    static bool placeholderShown(const QuonPhoto_H_Info_Tab_Level2Layout2ViewController& screen) {
        return !screen.dataTableView().noDataLabel().isHidden();
    }
};

TEST_F(InformationListsTest, TheCategoryListAsksWithTheModuleTabAndListsItsCategories) {
    // The second round installs a description without the module's entry. There is then no tab id
    // to send, but the categories must still be asked for and listed.
    for (const bool withEntry : {true, false}) {
        SCOPED_TRACE(withEntry);
        installDescription(description(withEntry));
        serve(kCategories, kTwoCategories);
        // Requests of the first round stay recorded, so the count taken before opening is the
        // position of this round's own first request.
        const std::size_t asked = requestsOf(kCategories).size();
        const auto screen = openCategories();

        const RecordedRequest request = requestsOf(kCategories).at(asked);
        EXPECT_EQ(request.queryValue("customizeTabId"), withEntry ? kModuleTabId : "");
        EXPECT_EQ(request.queryValue("current"), "1");
        ASSERT_EQ(screen->dataSource().size(), 2u);
        const auto cell = std::dynamic_pointer_cast<information::QuonPhoto_H_Info_Tab_Level2Layout1Cell>(
            screen->cellForRowAtIndex(screen->dataTableView(), 1));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->titleLabel().text(), "红茶");
        EXPECT_EQ(cell->borderWidth(), 0.5);
        EXPECT_EQ(screen->heightForRowAtIndex(screen->dataTableView(), 0), 45);
        EXPECT_TRUE(screen->dataTableView().noDataLabel().isHidden());
    }
}

TEST_F(InformationListsTest, ACategoryOpensItsArticlesUnderTheBanner) {
    serve(kCategories, kTwoCategories);
    serveBanner();
    serve(kArticles, page({1, 2}, 1, 4));
    const auto categories = openCategories();

    categories->didSelectedAtIndex(categories->dataTableView(), 1);
    auto* articles = dynamic_cast<QuonPhoto_H_Info_Tab_Level2Layout2ViewController*>(topScreen());
    ASSERT_NE(articles, nullptr);
    EXPECT_EQ(articles->title(), "红茶");
    articles->view();
    settle();

    // The two requests carry different tab ids: the banner goes out with the advertising entry's
    // 88, the articles with the module's 77 plus the category's code.
    const RecordedRequest banner = requestsOf(kBanner).at(0);
    EXPECT_EQ(banner.queryValue("customizeTabId"), kBannerTabId);
    EXPECT_EQ(banner.queryValue("current"), "1");
    const RecordedRequest rows = requestsOf(kArticles).at(0);
    EXPECT_EQ(rows.queryValue("categoryId"), "C02");
    EXPECT_EQ(rows.queryValue("customizeTabId"), kModuleTabId);
    EXPECT_EQ(rows.queryValue("current"), "1");

    ASSERT_NE(articles->advertistingView(), nullptr);
    // The banner must be the table's header view itself, so the pointers are compared, not the
    // contents.
    EXPECT_EQ(articles->dataTableView().dataTableView().tableHeaderView().get(),
              articles->advertistingView());
    EXPECT_EQ(articles->advertistingView()->frame(), platform::Rect(0, 0, 320, 240));
    EXPECT_EQ(articles->advertistingView()->dataSource().size(), 2u);
    EXPECT_EQ(titlesOf(articles->dataSource()), (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(articles->heightForRowAtIndex(articles->dataTableView(), 0), 91);

    // A row opens the article's detail with the article, titled like the list.
    articles->didSelectedAtIndex(articles->dataTableView(), 0);
    const auto* detail =
        dynamic_cast<const information::QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController*>(topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(platform::stringForKey(detail->dataInfo(), "title"), "t1");
    EXPECT_EQ(detail->title(), "红茶");
}

TEST_F(InformationListsTest, PagesMergeByIdAndARefreshStartsAgain) {
    serveBanner();
    serve(kArticles, page({1, 2}, 1, 6));
    const auto screen = openArticles(kTwoCategories[0]);
    EXPECT_EQ(screen->totalPage(), 3);

    // Page 2 repeats id 2 under another title, so the merge has one row to replace and one to
    // append.
    serve(kArticles, page({2, 3}, 2, 6, 2, "new"));
    // loading() turns true at once, before the main loop runs, and that is what makes the refresh
    // right below do nothing. Were it sent, a third request would be counted and the last would
    // ask for page 1.
    screen->reloadMoreDataOfTableView(screen->dataTableView());
    EXPECT_TRUE(screen->loading());
    screen->reloadDataOfTableView(screen->dataTableView());  // ignored while the next page loads
    settle();
    EXPECT_EQ(requestsOf(kArticles).back().queryValue("current"), "2");
    EXPECT_EQ(requestsOf(kArticles).size(), 2u);
    // The repeated record changes in place; only the new one is appended.
    EXPECT_EQ(titlesOf(screen->dataSource()), (std::vector<std::string>{"t1", "new2", "new3"}));
    EXPECT_FALSE(screen->loading());
    EXPECT_EQ(screen->currentPage(), 2);

    // A first page replaces the list instead of merging into it, so t1, new2 and new3 all go.
    serve(kArticles, page({7}, 1, 6));
    screen->reloadDataOfTableView(screen->dataTableView());
    settle();
    EXPECT_EQ(requestsOf(kArticles).back().queryValue("current"), "1");
    EXPECT_EQ(titlesOf(screen->dataSource()), (std::vector<std::string>{"t7"}));
}

// A next page is not asked while a fresh first page is on its way, so the two replies cannot interleave.
TEST_F(InformationListsTest, NoNextPageWhileAFirstPageIsOnItsWay) {
    serveBanner();
    serve(kArticles, page({1, 2}, 1, 4));
    const auto screen = openArticles(kTwoCategories[0]);

    // The silent reply leaves the refresh unanswered, which holds the screen in the state under
    // test.
    serve(kArticles, page({5}, 1, 4, 2, "again"), /*silent=*/true);
    screen->reloadDataOfTableView(screen->dataTableView());
    // settle() would not return here, as it waits for the number of open requests to reach zero.
    // The second recorded request shows that the refresh has reached the server.
    runUntil([&] { return requestsOf(kArticles).size() == 2; });
    screen->reloadMoreDataOfTableView(screen->dataTableView());
    EXPECT_FALSE(screen->loading());
    for (const RecordedRequest& request : requestsOf(kArticles)) {
        EXPECT_EQ(request.queryValue("current"), "1");
    }

    stopServer();  // the first page ends now
    settle();
    screen->reloadMoreDataOfTableView(screen->dataTableView());
    EXPECT_TRUE(screen->loading());  // and the next page may be asked again
    // With the server gone this request fails; it is run to its end inside the test.
    settle();
}

// Offline, each category shows its own stored first page and the stored banner; no alert.
TEST_F(InformationListsTest, OfflineEachCategoryShowsItsOwnStoredPage) {
    serveBanner();
    serve(kArticles, page({1, 2}, 1, 2));
    // Opening a category online stores its first page under a key ending in its code, such as
    // 77C01. With one key for both, t3 would overwrite t1 and t2.
    openArticles(kTwoCategories[0]);
    serve(kArticles, page({3}, 1, 1));
    openArticles(kTwoCategories[1]);

    stopServer();
    const auto green = openArticles(kTwoCategories[0]);
    EXPECT_EQ(titlesOf(green->dataSource()), (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(green->adDataList().size(), 2u);
    EXPECT_EQ(visibleAlert(), nullptr);
    const auto red = openArticles(kTwoCategories[1]);
    EXPECT_EQ(titlesOf(red->dataSource()), (std::vector<std::string>{"t3"}));
    EXPECT_EQ(visibleAlert(), nullptr);

    // A category never seen has nothing stored: the load alert.
    openArticles({{"code", "C09"}});
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "加载失败");
}

TEST_F(InformationListsTest, AFailedNextPageAlertsKeepsTheRowsAndAllowsARefresh) {
    serveBanner();
    serve(kArticles, page({1, 2}, 1, 4));
    const auto screen = openArticles(kTwoCategories[0]);

    fail(kArticles);
    screen->reloadMoreDataOfTableView(screen->dataTableView());
    settle();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_TRUE(visibleAlert()->tapButton("确定"));
    EXPECT_EQ(titlesOf(screen->dataSource()), (std::vector<std::string>{"t1", "t2"}));
    // The failure has to clear loading(), because a refresh is ignored while a next page is
    // loading and the one below would never be sent.
    EXPECT_FALSE(screen->loading());

    serve(kArticles, page({4}, 1, 1));
    screen->reloadDataOfTableView(screen->dataTableView());
    settle();
    EXPECT_EQ(titlesOf(screen->dataSource()), (std::vector<std::string>{"t4"}));
}

// The placeholder shows only when there are neither rows nor banner items; an empty first page also
// forgets the stored one.
TEST_F(InformationListsTest, ThePlaceholderWaitsForBothRowsAndBanner) {
    serve(kBanner, {{"pageList", Dictionary::array()}});
    serve(kArticles, page({}, 1, 0));
    const auto bare = openArticles(kTwoCategories[0]);
    EXPECT_TRUE(placeholderShown(*bare));
    // Without banner items there is no header view at all, so the pointer can be null.
    EXPECT_EQ(bare->advertistingView(), nullptr);
    EXPECT_TRUE(VornCacheDao::sharedDao().load(kArticles, std::string(kModuleTabId) + "C01").empty());

    serveBanner();
    // The article reply is still the empty page, so the banner alone keeps the placeholder hidden.
    const auto withBanner = openArticles(kTwoCategories[0]);
    EXPECT_FALSE(placeholderShown(*withBanner));
}

TEST_F(InformationListsTest, ABannerPictureOpensItsLink) {
    struct Case {
        Dictionary link;
        const char* opened;  // none: nothing opens
    };
    const Case cases[] = {{"www.tea.example/a b", "http://www.tea.example/a%20b"},
                          {"https://tea.example", "https://tea.example"},
                          {"  ", nullptr},
                          {nullptr, nullptr},
                          {"httpx:evil", nullptr}};
    serveBanner();
    serve(kArticles, page({1}, 1, 1));
    const auto screen = openArticles(kTwoCategories[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.dump());
        // The opened addresses are kept by the shared application, so without this reset those of
        // the previous case would still be listed.
        platform::Application::shared().reset();
        screen->showDisplayViewInfo({{"URL", c.link}}, 0);
        const auto& opened = platform::Application::shared().openedURLs();
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    }
}

TEST_F(InformationListsTest, AnArticleRowShowsItsSummaryMadePlainAndFitted) {
    information::QuonPhoto_H_Info_Tab_Level2Layout2Cell cell;
    cell.setDataInfo({{"title", "龙井"}, {"briefDescription", "<p>Hello</p><br/>"}, {"picture1", "a.png"}});
    EXPECT_EQ(cell.label1().text(), "龙井");
    EXPECT_EQ(cell.label2().text(), "Hello");
    EXPECT_EQ(cell.label2().numberOfLines(), 0);
    EXPECT_LT(cell.label2().frame().height(), 52);

    const std::string longText(400, 'x');
    cell.setDataInfo({{"briefDescription", longText}});
    EXPECT_EQ(cell.label2().frame().height(), 52);  // never taller than its place
    // The cell still holds the long text, as a reused row would, and a null summary has to clear
    // it.
    cell.setDataInfo({{"briefDescription", nullptr}});
    EXPECT_EQ(cell.label2().text(), "");
}

}  // namespace
}  // namespace vorn::testing
