/*
 * Checks a screen that asks for a list of categories, gives each a tab and a list, and asks for
 * articles page by page as tabs are chosen. A test sets the server's answers with serve or fail,
 * acts on the screen, waits, and compares the recorded requests with the screen's arrays, which
 * share the category's index. An answer has to be set before the action that asks for it. The
 * later tests follow lists, stored replies and pending requests when the categories are loaded
 * again or cannot be loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/Modules/Information/InformationArticleCell.h"
#include "Classes/Modules/Information/Photo_Info_Tab_Level2Layout2DetailViewController.h"
#include "Classes/Modules/Information/Photo_Info_Tab_Level2Layout2ViewController.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Platform/UI/Touch.h"
#include "tests/Modules/Information/InformationTest.h"

namespace vorn::testing {
namespace {

using information::Photo_Info_Tab_Level2Layout2ViewController;

constexpr const char* kCategories = "tabs_getPhotoInfoTabCategory.action";
constexpr const char* kArticles = "tabs_getPhotoInfoTabFromL2ToL1.action";
// Goes in as the screen's TabId and comes back out as customizeTabId in the requests. It is also
// the key of the stored category list, and with a category code after it, as in "55B", the key of
// that category's stored first page.
constexpr const char* kEntryTabId = "55";

// Turns each code into one entry, so "A" becomes the name 分类A with the code A. The code is what a
// page request later carries as categoryId.
Dictionary categories(std::initializer_list<const char*> codes) {
    Dictionary list = Dictionary::array();
    for (const char* code : codes) {
        list.push_back({{"itemName", std::string("分类") + code}, {"code", code}});
    }
    return list;
}

class SecondFormListsTest : public InformationTest {
  protected:
    std::shared_ptr<Photo_Info_Tab_Level2Layout2ViewController> openScreen() {
        auto screen = showScreen<Photo_Info_Tab_Level2Layout2ViewController>(
            "Photo_Info_Tab_Level2Layout2ViewController",
            [](Photo_Info_Tab_Level2Layout2ViewController& shown) {
                // Set in the callback, ahead of view() and the wait, so that the first category
                // request already carries the tab id.
                shown.setControllerInfo({{"Title", "资讯"}, {"TabId", kEntryTabId}});
            });
        screen->view();
        settle();
        return screen;
    }
    static std::vector<std::string> titlesAt(const Photo_Info_Tab_Level2Layout2ViewController& screen,
                                             std::size_t index) {
        return titlesOf(screen.photoInfoTabDataSource().at(index));
    }
    // Calls the bar's action directly instead of sending a touch. It returns void because
    // ASSERT_NE needs that, and a failed assertion leaves this helper only, not the calling test.
    static void tapCategory(Photo_Info_Tab_Level2Layout2ViewController& screen, std::size_t index) {
        platform::Button* button = screen.scrollTabBar().buttonAt(index);
        ASSERT_NE(button, nullptr);
        screen.scrollTabBar().buttonAction(*button);
    }
    // Reads the latest article request, so at least one must have been made and the caller must
    // have waited for it: back() on an empty list is undefined.
    std::string lastPageAsked(const char* key) const { return requestsOf(kArticles).back().queryValue(key); }
};

TEST_F(SecondFormListsTest, EveryCategoryGetsATabAndAListAndTheFirstOneItsFirstPage) {
    serve(kCategories, categories({"A", "B", "C"}));
    serve(kArticles, page({1, 2}, 1, 4));
    const auto screen = openScreen();

    EXPECT_EQ(requestsOf(kCategories).at(0).queryValue("customizeTabId"), kEntryTabId);
    EXPECT_EQ(screen->scrollTabBar().buttons().size(), 3u);
    ASSERT_EQ(screen->photoInfoTabTableView().size(), 3u);
    EXPECT_FALSE(screen->photoInfoTabTableView()[0]->isHidden());
    EXPECT_EQ(screen->photoInfoTabTableView()[1], nullptr);  // built when first shown
    EXPECT_EQ(lastPageAsked("categoryId"), "A");
    EXPECT_EQ(lastPageAsked("customizeTabId"), kEntryTabId);
    EXPECT_EQ(lastPageAsked("current"), "1");
    EXPECT_EQ(titlesAt(*screen, 0), (std::vector<std::string>{"t1", "t2"}));
    // Only the first category has loaded a page. The zeros mark categories whose pages have not
    // been asked for, and the page count of 2 fits a total of four articles with two on a page.
    EXPECT_EQ(screen->pageArray(), (std::vector<std::int64_t>{1, 0, 0}));
    EXPECT_EQ(screen->pageCountArray(), (std::vector<std::int64_t>{2, 0, 0}));
    EXPECT_FALSE(screen->loading());

    // The screen serves the cells of every list, and the list passed in tells it which category is
    // meant. Row 1 is the second article, t2.
    const auto cell = std::dynamic_pointer_cast<information::Photo_Info_Tab_Level2Layout2Cell>(
        screen->cellForRowAtIndex(*screen->photoInfoTabTableView()[0], 1));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->label1().text(), "t2");

    screen->didSelectedAtIndex(*screen->photoInfoTabTableView()[0], 0);
    const auto* detail =
        dynamic_cast<const information::Photo_Info_Tab_Level2Layout2DetailViewController*>(topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(platform::stringForKey(detail->dataInfo(), "title"), "t1");
}

// A server may list thousands of categories: the screen builds the bar's buttons in sight and the list
// of the category shown, and the last category is reached by scrolling the bar to it.
TEST_F(SecondFormListsTest, ThousandsOfCategoriesBuildOnlyWhatIsShown) {
    constexpr std::size_t kCount = 10'000;
    Dictionary list = Dictionary::array();
    for (std::size_t i = 0; i < kCount; ++i) {
        // Codes are the indexes as text, so the last category can be recognised by name, code and
        // position: 9999 in all three.
        list.push_back({{"itemName", "分类" + std::to_string(i)}, {"code", std::to_string(i)}});
    }
    serve(kCategories, list);
    serve(kArticles, page({1, 2}, 1, 4));
    const auto screen = openScreen();
    ASSERT_EQ(screen->photoInfoTabTableView().size(), kCount);
    // The array has one slot per category from the start, and a slot stays null until its list is
    // shown. Counting the slots that are not null therefore gives the number of lists built.
    const auto builtWidgets = [&screen] {
        return std::count_if(screen->photoInfoTabTableView().begin(), screen->photoInfoTabTableView().end(),
                             [](const auto& widget) { return widget != nullptr; });
    };
    EXPECT_EQ(builtWidgets(), 1);
    // An upper bound instead of an exact number, as the number of buttons in sight depends on the
    // bar's layout.
    EXPECT_LT(screen->scrollTabBar().buttons().size(), 20u);

    platform::ScrollView& strip = screen->scrollTabBar().containerScrollView();
    // Moving left by the whole content width is enough to reach the end. buttons() holds just the
    // built ones, so its last element is category 9999 only after this scroll.
    platform::scroll(strip, {-strip.contentSize().width, 0});
    const auto& last = screen->scrollTabBar().buttons().back();
    ASSERT_EQ(last->currentTitle(), "分类9999");
    serve(kArticles, page({9}, 1, 1));
    ASSERT_TRUE(platform::tap(*last));
    settle();
    EXPECT_EQ(screen->currentIndex(), 9'999);
    EXPECT_EQ(lastPageAsked("categoryId"), "9999");
    // The first list and the last one. Choosing another category hides the earlier list but does
    // not destroy it.
    EXPECT_EQ(builtWidgets(), 2);
    EXPECT_FALSE(screen->photoInfoTabTableView()[9'999]->isHidden());
    EXPECT_TRUE(screen->photoInfoTabTableView()[0]->isHidden());
    EXPECT_EQ(titlesAt(*screen, 9'999), (std::vector<std::string>{"t9"}));
}

// A category keeps its pages while another is shown; coming back asks for the page after them.
TEST_F(SecondFormListsTest, ACategoryKeepsItsPagesWhenSwitchingBack) {
    serve(kCategories, categories({"A", "B", "C"}));
    serve(kArticles, page({1, 2}, 1, 6));
    const auto screen = openScreen();
    // The second page overlaps the first: article 2 comes again, now titled n2. The expected
    // result is t1, n2, n3, so a repeated article takes the newer content in its old place and is
    // not added twice.
    serve(kArticles, page({2, 3}, 2, 6, 2, "n"));
    screen->reloadMoreDataOfTableView(*screen->photoInfoTabTableView()[0]);
    settle();
    EXPECT_EQ(titlesAt(*screen, 0), (std::vector<std::string>{"t1", "n2", "n3"}));

    serve(kArticles, page({9}, 1, 1));
    tapCategory(*screen, 1);
    settle();
    EXPECT_EQ(lastPageAsked("categoryId"), "B");
    // Page numbers are kept per category: B starts at page 1 although A has already reached page
    // 2.
    EXPECT_EQ(lastPageAsked("current"), "1");
    EXPECT_FALSE(screen->photoInfoTabTableView()[1]->isHidden());
    EXPECT_TRUE(screen->photoInfoTabTableView()[0]->isHidden());

    serve(kArticles, page({4}, 3, 6));
    tapCategory(*screen, 0);
    settle();
    EXPECT_EQ(lastPageAsked("categoryId"), "A");
    // A has loaded pages 1 and 2, so the switch back asks for page 3, and its article t4 goes
    // after the three already listed.
    EXPECT_EQ(lastPageAsked("current"), "3");
    EXPECT_EQ(titlesAt(*screen, 0), (std::vector<std::string>{"t1", "n2", "n3", "t4"}));
    EXPECT_EQ(titlesAt(*screen, 1), (std::vector<std::string>{"t9"}));
}

// Offline: the stored categories and, for each, its stored first page; a category with nothing stored
// shows its empty list without an alert.
TEST_F(SecondFormListsTest, OfflineTheStoredCategoriesAndFirstPagesShow) {
    serve(kCategories, categories({"A", "B"}));
    serve(kArticles, page({1}, 1, 1));
    // This first opening is there to fill the store. It shows A only, so the category list and A's
    // first page are stored while B's page is never asked for.
    openScreen();
    stopServer();

    const auto screen = openScreen();
    EXPECT_EQ(screen->scrollTabBar().buttons().size(), 2u);
    EXPECT_EQ(titlesAt(*screen, 0), (std::vector<std::string>{"t1"}));
    EXPECT_EQ(visibleAlert(), nullptr);

    tapCategory(*screen, 1);
    settle();
    EXPECT_TRUE(titlesAt(*screen, 1).empty());
    // An empty list explains itself with its label, which is why no alert is expected here even
    // though the request could not be answered.
    EXPECT_FALSE(screen->photoInfoTabTableView()[1]->noDataLabel().isHidden());
    EXPECT_EQ(visibleAlert(), nullptr);
}

TEST_F(SecondFormListsTest, AnEmptyFirstCategoryListShowsTheNoDataPanelAndForgetsTheStoredOne) {
    // Stored beforehand so that the null check at the end proves the empty reply removed
    // something.
    screens::storeReply(kCategories, kEntryTabId, categories({"A"}));
    serve(kCategories, Dictionary::array());
    const auto screen = openScreen();

    EXPECT_FALSE(screen->noDataView()->isHidden());
    EXPECT_TRUE(screen->scrollTabBar().buttons().empty());
    EXPECT_TRUE(screen->photoInfoTabTableView().empty());
    EXPECT_TRUE(screens::storedReply(kCategories, kEntryTabId).is_null());
}

// A pull to refresh rebuilds every category; a page reply asked before, arriving after, is stale and
// lands nowhere. The remembered category is selected again, or the first when the list is shorter.
TEST_F(SecondFormListsTest, ARebuildMakesEarlierPageRepliesStale) {
    serve(kCategories, categories({"A", "B", "C"}));
    serve(kArticles, page({1}, 1, 1));
    const auto screen = openScreen();

    // Category B's first page never answers while C is chosen and the categories are rebuilt as X, Y.
    screens::storeReply(kArticles, std::string(kEntryTabId) + "B", page({66}, 1, 1, 2, "stale"));
    serve(kArticles, page({77}, 1, 1, 2, "stale"), /*silent=*/true);
    tapCategory(*screen, 1);
    // Waits for the request count, since B's reply does not come. The first request was A's and
    // the second is B's. It must have reached the server before the next serve changes the answer.
    runUntil([&] { return requestsOf(kArticles).size() == 2; });
    serve(kArticles, page({2}, 1, 1));
    tapCategory(*screen, 2);
    runUntil([&] { return titlesAt(*screen, 2) == std::vector<std::string>{"t2"}; });
    ASSERT_EQ(screen->currentIndex(), 2);

    serve(kCategories, categories({"X", "Y"}));
    serve(kArticles, page({5}, 1, 1, 2, "x"));
    // The pull comes from C's list at index 2. The new categories X and Y have only indexes 0 and
    // 1, so the selection falls back to 0 and X's first page is asked for.
    screen->reloadDataOfTableView(*screen->photoInfoTabTableView()[2]);
    runUntil([&] { return titlesAt(*screen, 0) == std::vector<std::string>{"x5"}; });
    EXPECT_EQ(screen->currentIndex(), 0);
    EXPECT_EQ(lastPageAsked("categoryId"), "X");

    stopServer();  // the stale request ends now
    settle();
    EXPECT_EQ(titlesAt(*screen, 0), (std::vector<std::string>{"x5"}));
    // Index 1 was B when the pending request was sent and is Y now. Y has not been shown, so its
    // list must be empty; a title here would mean that a reply was placed by index alone.
    EXPECT_TRUE(titlesAt(*screen, 1).empty());
    EXPECT_EQ(screen->pageArray(), (std::vector<std::int64_t>{1, 0}));
}

// A pull whose categories come back empty keeps the lists as they were, and ends the pull.
TEST_F(SecondFormListsTest, APullAnsweredWithNoCategoriesEndsTheRefresh) {
    serve(kCategories, categories({"A", "B"}));
    serve(kArticles, page({1}, 1, 1));
    const auto screen = openScreen();
    // Kept as a reference so that its address can be compared after the pull, which shows that the
    // list was kept and not built again.
    VornSimpleTableView& list = *screen->photoInfoTabTableView()[0];

    serve(kCategories, Dictionary::array());
    // A real drag, where other tests call the reload method directly: the list itself has to enter
    // its refreshing state for the checks on its ending to mean anything.
    platform::TableView& table = list.dataTableView();  // a pull of 90 points
    ASSERT_TRUE(table.beginDragging());
    table.dragContentTo({0, -90});
    table.endDragging();
    settle();
    // One request from opening and one from the pull. Without this check the test would also pass
    // if the drag had started no load.
    ASSERT_EQ(requestsOf(kCategories).size(), 2u);
    advance(1);
    EXPECT_EQ(screen->photoInfoTabTableView()[0].get(), &list);
    EXPECT_FALSE(list.loadingView().isAnimating());
    EXPECT_TRUE(list.dataTableView().isUserInteractionEnabled());
    EXPECT_EQ(titlesAt(*screen, 0), (std::vector<std::string>{"t1"}));
}

TEST_F(SecondFormListsTest, AFailedCategoryLoadWithCategoriesShownAlertsAndKeepsThem) {
    serve(kCategories, categories({"A", "B"}));
    serve(kArticles, page({1}, 1, 1));
    const auto screen = openScreen();

    // With lists already on screen a failed reload is reported by an alert and changes nothing
    // else: both tabs and A's articles stay, and loading is over.
    fail(kCategories);
    screen->reloadDataOfTableView(*screen->photoInfoTabTableView()[0]);
    settle();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "加载失败");
    EXPECT_EQ(screen->scrollTabBar().buttons().size(), 2u);
    EXPECT_EQ(titlesAt(*screen, 0), (std::vector<std::string>{"t1"}));
    EXPECT_FALSE(screen->loading());
}

}  // namespace
}  // namespace vorn::testing
