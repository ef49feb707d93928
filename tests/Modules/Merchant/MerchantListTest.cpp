/*
 * Drives the merchant list screen against served replies and checks what it asks for, shows and
 * stores. A test serves a page of branches, opens the list, lets pending work settle, and then
 * reads the sent parameters, the rows, the advert strip, the stored JSON or the visible alert.
 * Serving the same action again changes the reply, so one screen can be taken through several
 * loads. Going offline or serving an empty body exercises the fall back to the stored page. Other
 * tests follow a tapped row or top button to the screen it opens.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1Cell.h"
#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1ViewController.h"
#include "Platform/UI/Toolbar.h"
#include "tests/Modules/Merchant/MerchantTest.h"

namespace vorn::testing {
namespace {

using merchant::QuonAbout_MerchantLayout1ViewController;

// The list uses this action while no filter is set and kSearch once one is, so counting requests
// per action shows which kind of load took place.
constexpr const char* kAll = "mctab_getAllBranchInfoByPage.action";
constexpr const char* kSearch = "mctab_searchBranchInfo.action";

// A detail screen keeping the branch it is handed.
class BranchScreen : public VornBaseViewController, public DataInfoReceiver {
  public:
    void setDataInfo(const Dictionary& record) override { record_ = record; }
    Dictionary record_;
};

// A container that shows a title over the screens pushed in it.
class TitledContainer : public VornBaseViewController {
  public:
    // Both overrides append instead of overwriting, so a test can clear the history and then look
    // at the last call made after a given step.
    void willShowTitle(bool showTitle) override { shows_.push_back(showTitle); }
    void setNavigationBarTitle(const std::string& title) override { titles_.push_back(title); }
    std::vector<bool> shows_;
    std::vector<std::string> titles_;
};

// Opens the list for tab 1007, the id that also ends the keys its pages are stored under.
class MerchantListTest : public MerchantTest {
  protected:
    using List = QuonAbout_MerchantLayout1ViewController;

    // With wait set to false the list is returned before settle(), while its first request is
    // still unanswered; the caller then has to settle before reading rows.
    std::shared_ptr<List> openList(bool wait = true) {
        auto list = showScreen<List>("QuonAbout_MerchantLayout1ViewController", [](List& screen) {
            screen.setControllerInfo({{"TabId", "1007"}});
        });
        list->view();
        if (wait) {
            settle();
        }
        return list;
    }
    // Joins id and name into one string per record, so a single comparison checks order, identity
    // and content. A numeric id reads as text: id 3 with name C gives 3C.
    static std::vector<std::string> ids(const Dictionary& records) {
        std::vector<std::string> found;
        for (const Dictionary& record : records) {
            found.push_back(platform::stringForKey(record, "id") +
                            platform::stringForKey(record, "branchName"));
        }
        return found;
    }
    // One advert and two plain branches. The last id is a number on purpose of the merge test,
    // whose second page sends the same id as the string "3".
    static std::string firstPage() {
        return branchPage(R"([{"id": "1", "branchName": "A", "isAdvertisement": 1},
                              {"id": "2", "branchName": "B"}, {"id": 3, "branchName": "C"}])");
    }
};

// Only adverts of page one go to the strip. On page two, id 3 replaces its row in place, so 3C
// becomes 3C2 rather than a second row, and id 4 is listed as an ordinary row although it is
// marked as an advert.
TEST_F(MerchantListTest, AdvertsGoToTheStripOfPageOneAndFurtherPagesMergeById) {
    serve(kAll, firstPage());
    const auto list = openList();
    EXPECT_EQ(lastParameters(kAll),
              (std::map<std::string, std::string>{
                  {"customizeTabId", "1007"}, {"current", "1"}, {"advertisement", "1"}}));
    EXPECT_EQ(ids(list->adDataList()), (std::vector<std::string>{"1A"}));
    EXPECT_EQ(ids(list->dataSource()), (std::vector<std::string>{"2B", "3C"}));
    ASSERT_NE(list->advertistingView(), nullptr);
    // The strip is 150 high after this online load but 240 in the offline test, so the two heights
    // can't be folded into one.
    EXPECT_EQ(list->advertistingView()->frame().height(), 150);
    EXPECT_EQ(list->dataTableView().dataTableView().tableHeaderView(), list->advertistingView());
    EXPECT_NE(storedJson(kAll, "1007"), "");

    serve(kAll,
          branchPage(
              R"([{"id": "3", "branchName": "C2"}, {"id": "4", "branchName": "D", "isAdvertisement": true}])",
              2));
    // Loading more moves on to page 2 and keeps the rows already listed, unlike the reload further
    // down, which starts again from the first page.
    list->reloadMoreDataOfTableView(list->dataTableView());
    settle();
    EXPECT_EQ(lastParameters(kAll).at("current"), "2");
    EXPECT_EQ(ids(list->dataSource()), (std::vector<std::string>{"2B", "3C2", "4D"}));
    EXPECT_EQ(ids(list->adDataList()), (std::vector<std::string>{"1A"}));

    // A first page without adverts takes the strip away.
    serve(kAll, branchPage(R"([{"id": "2", "branchName": "B"}])"));
    list->reloadDataOfTableView(list->dataTableView());
    settle();
    EXPECT_EQ(list->advertistingView(), nullptr);
    EXPECT_EQ(list->dataTableView().dataTableView().tableHeaderView(), nullptr);
}

// Whether a failed load alerts depends on what the list already holds. A freshly opened list falls
// back on the stored page silently; a list with rows keeps them and alerts. Both an empty body and
// a lost connection count as failures.
TEST_F(MerchantListTest, OfflineTheStoredPageShowsWithoutAnAlertAndNothingLosesIt) {
    serve(kAll, firstPage());
    openList();
    // Kept to prove that the failed loads leave the stored text exactly as it was.
    const std::string stored = storedJson(kAll, "1007");

    // A reply that is nothing is a failure: the stored page stays and shows, or, with rows listed, an
    // alert shows and the rows stay.
    server_->serve("/Vornia/" + std::string(kAll), "");
    // A new screen has no rows yet, so the failure leads to the stored page and not to an alert.
    const auto afterNothing = openList();
    EXPECT_EQ(storedJson(kAll, "1007"), stored);
    EXPECT_EQ(visibleAlert(), nullptr);
    EXPECT_EQ(ids(afterNothing->dataSource()), (std::vector<std::string>{"2B", "3C"}));
    afterNothing->reloadDataOfTableView(afterNothing->dataTableView());
    settle();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(afterNothing->dataSource().size(), 2U);
    EXPECT_EQ(storedJson(kAll, "1007"), stored);

    goOffline();
    const auto offline = openList();
    // This also needs the alert raised by the reload above to be gone once the new list has
    // opened.
    EXPECT_EQ(visibleAlert(), nullptr);
    EXPECT_EQ(ids(offline->dataSource()), (std::vector<std::string>{"2B", "3C"}));
    ASSERT_NE(offline->advertistingView(), nullptr);
    EXPECT_EQ(offline->advertistingView()->frame().height(), 240);

    // Failing with rows shown: one alert, the rows kept.
    offline->reloadDataOfTableView(offline->dataTableView());
    settle();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "加载失败");
    EXPECT_EQ(offline->dataSource().size(), 2U);
}

// An empty page is a successful answer, unlike an empty body: it clears the rows and the adverts
// and removes the stored page. The offline list opened afterwards therefore has nothing to fall
// back on, and alerts over its placeholder.
TEST_F(MerchantListTest, NeverStoredOfflineAlertsAndAnEmptyPageEmptiesTheList) {
    serve(kAll, firstPage());
    const auto list = openList();
    serve(kAll, branchPage("[]", 1, 0));
    list->reloadDataOfTableView(list->dataTableView());
    settle();
    EXPECT_TRUE(list->dataSource().empty());
    EXPECT_TRUE(list->adDataList().empty());
    EXPECT_EQ(storedJson(kAll, "1007"), "");
    EXPECT_TRUE(showsPlaceHolder(list->dataTableView()));

    goOffline();
    const auto offline = openList();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_TRUE(showsPlaceHolder(offline->dataTableView()));
}

// The reload arrives while the first request is in flight and must be dropped, leaving one request
// in total. Of the three records served, one is an advert, which leaves two rows.
TEST_F(MerchantListTest, APullDuringTheFirstLoadAsksNothingMore) {
    serve(kAll, firstPage());
    const auto list = openList(false);
    list->reloadDataOfTableView(list->dataTableView());
    settle();
    EXPECT_EQ(requestsFor(kAll).size(), 1U);
    EXPECT_EQ(list->dataSource().size(), 2U);
}

// A posted filter is only remembered until the list appears again, whereas the search button loads
// at once. This keeps the list from loading for choices made while another page covers it.
TEST_F(MerchantListTest, AFilterIsAskedWhenTheListShowsAgainAndASearchAtOnce) {
    serve(kAll, firstPage());
    serve(kSearch, branchPage(R"([{"id": "9", "branchName": "Z"}])"));
    const auto list = openList();
    auto& center = platform::NotificationCenter::defaultCenter();
    // The second post replaces the first outright; were they merged, provinceId would be sent
    // along with area.
    center.post(screens::kMerchantListRefresh, Dictionary{{"provinceId", "33"}});
    center.post(screens::kMerchantListRefresh, Dictionary{{"area", "51"}});
    settle();
    EXPECT_TRUE(requestsFor(kSearch).empty());
    // Called by hand to act as the return from a filter page; this is what sends the remembered
    // filter.
    list->viewWillAppear(false);
    settle();
    ASSERT_EQ(requestsFor(kSearch).size(), 1U);  // only the last filter counts
    EXPECT_EQ(lastParameters(kSearch).at("area"), "51");
    EXPECT_FALSE(lastParameters(kSearch).contains("provinceId"));
    EXPECT_EQ(ids(list->dataSource()), (std::vector<std::string>{"9Z"}));
    // The filtered page is stored under its own key, filter first and then tab, so it doesn't
    // overwrite the unfiltered page stored under 1007.
    EXPECT_NE(storedJson(kSearch, "area=51|1007"), "");

    // The search bar: blanks bring every branch back.
    list->searchField().setText("   ");
    list->searchButtonAction();
    settle();
    // One request came from opening the list and the second from the blank search, which drops the
    // area filter.
    EXPECT_EQ(requestsFor(kAll).size(), 2U);
    list->searchField().setText("湖滨");
    list->searchButtonAction();
    settle();
    EXPECT_EQ(lastParameters(kSearch).at("branchName"), "湖滨");
    EXPECT_TRUE(list->searchView().isHidden());
}

// A blank phone number leaves just the prefix on its line, and isRecommend counts as set when it
// is the string "1". Opening the row hands the detail both the record and the TabId of the list.
TEST_F(MerchantListTest, RowsShowTheBranchAndOpenItsDetail) {
    registerScreen<BranchScreen>("QuonAbout_MerchantLayout1DetailViewController");
    serve(kAll, branchPage(R"([{"id": "2", "branchName": "茶语小馆", "address": "湖滨路 18 号", "tel": " ",
                                "isRecommend": "1"}])"));
    const auto list = openList();
    const auto cell = std::dynamic_pointer_cast<merchant::QuonAbout_MerchantLayout1Cell>(
        list->cellForRowAtIndex(list->dataTableView(), 0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->label1().text(), "茶语小馆");
    EXPECT_EQ(cell->label2().text(), "地址 : 湖滨路 18 号");
    EXPECT_EQ(cell->label3().text(), "电话 : ");
    EXPECT_FALSE(cell->isRemandLabel().isHidden());
    // The name label of a recommended branch ends at 320 - 43 = 277.
    EXPECT_EQ(cell->label1().frame().maxX(), 320 - 43);

    list->didSelectedAtIndex(list->dataTableView(), 0);
    // The cast succeeds because the class name was registered to create a BranchScreen; without
    // that registration there would be no record_ to read.
    const auto* detail = dynamic_cast<BranchScreen*>(topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(platform::stringForKey(detail->record_, "branchName"), "茶语小馆");
    EXPECT_EQ(platform::stringForKey(detail->controllerInfo(), "TabId"), "1007");
}

// Follows the bar through its life: placed between the buttons and the table, closed by the done
// button, then used to search.
TEST_F(MerchantListTest, TheSearchBarShowsUnderTheButtonsAndItsReturnKeySearches) {
    serve(kAll, firstPage());
    serve(kSearch, branchPage(R"([{"id": "9", "branchName": "湖滨店"}])"));
    const auto list = openList();
    ASSERT_FALSE(list->searchView().isHidden());
    // The bar and the button are each converted out of their own coordinates, as frames taken from
    // different parent views couldn't be compared.
    const platform::Rect bar = list->searchView().convertRect(list->searchView().bounds(), nullptr);
    EXPECT_EQ(bar.y(), list->topButton(103).convertRect(list->topButton(103).bounds(), nullptr).maxY());
    EXPECT_EQ(list->dataTableView().frame().y(), list->searchView().frame().maxY());

    // The done bar above the keys ends editing; the return key searches and hides the bar.
    list->searchField().becomeFirstResponder();
    list->searchField().insertText("湖滨");
    const auto* doneBar = dynamic_cast<platform::Toolbar*>(list->searchField().inputAccessoryView().get());
    ASSERT_NE(doneBar, nullptr);
    ASSERT_EQ(doneBar->buttons().size(), 1U);
    tap(*doneBar->buttons().front());
    EXPECT_FALSE(list->searchField().isFirstResponder());
    // The done button gave up the focus, so it is taken again before return is pressed. The typed
    // text has survived that, since the search below still sends it.
    list->searchField().becomeFirstResponder();
    list->searchField().pressReturn();
    settle();
    EXPECT_EQ(lastParameters(kSearch).at("branchName"), "湖滨");
    EXPECT_TRUE(list->searchView().isHidden());
    // With the bar hidden the table moves up to take its place, directly below the header.
    EXPECT_EQ(list->dataTableView().frame().y(), List::kHeaderHeight);
    EXPECT_EQ(ids(list->dataSource()), (std::vector<std::string>{"9湖滨店"}));
}

// Inside a container the title is shown by the container, so the list has to pass on the title of
// the opened record.
TEST_F(MerchantListTest, ABranchOpenedFromTheListIsTitledByItsRecord) {
    registerScreen<BranchScreen>("QuonAbout_MerchantLayout1DetailViewController");
    serve(kAll, branchPage(R"([{"id": "2", "branchName": "茶语小馆", "title": "茶语小馆 湖滨店"}])"));
    const auto container = std::make_shared<TitledContainer>();
    const auto list = showScreen<List>("QuonAbout_MerchantLayout1ViewController", [&](List& screen) {
        screen.setControllerInfo({{"TabId", "1007"}});
        screen.setContainer(container);
    });
    settle();
    // Opening the list may already have reported a title; clearing leaves only the calls caused by
    // the tap.
    container->shows_.clear();
    container->titles_.clear();
    list->didSelectedAtIndex(list->dataTableView(), 0);
    ASSERT_NE(dynamic_cast<BranchScreen*>(topScreen()), nullptr);
    // Asserted first because back() on an empty vector is undefined.
    ASSERT_FALSE(container->shows_.empty());
    EXPECT_TRUE(container->shows_.back());
    ASSERT_FALSE(container->titles_.empty());
    EXPECT_EQ(container->titles_.back(), "茶语小馆 湖滨店");
}

// The title shows on the detail's own navigation bar, in a container or not; a branch without a title
// keeps the tab's.
TEST_F(MerchantListTest, TheOpenedBranchsNavigationBarShowsItsTitle) {
    registerScreen<BranchScreen>("QuonAbout_MerchantLayout1DetailViewController");
    // The second record has a blank title, which counts as none, so its detail falls back to the
    // Title of the tab.
    serve(kAll, branchPage(R"([{"id": "2", "branchName": "茶语小馆", "title": "茶语小馆 湖滨店"},
                              {"id": "3", "branchName": "茶语小馆", "title": " "}])"));
    const auto list = showScreen<List>("QuonAbout_MerchantLayout1ViewController", [&](List& screen) {
        screen.setControllerInfo({{"TabId", "1007"}, {"Title", "门店"}});
    });
    settle();
    list->didSelectedAtIndex(list->dataTableView(), 0);
    settle();
    ASSERT_NE(dynamic_cast<BranchScreen*>(topScreen()), nullptr);
    EXPECT_EQ(topScreen()->title(), "茶语小馆 湖滨店");
    EXPECT_EQ(topScreen()->navigationItem().title(), "茶语小馆 湖滨店");

    // Popped without animation so that the list is on top again before the next row is opened.
    navigation_->popViewController(false);
    list->didSelectedAtIndex(list->dataTableView(), 1);
    settle();
    ASSERT_NE(dynamic_cast<BranchScreen*>(topScreen()), nullptr);
    EXPECT_EQ(topScreen()->title(), "门店");
}

TEST_F(MerchantListTest, TheTopButtonsOpenTheFilterPages) {
    serve(kAll, firstPage());
    const auto list = openList();
    // Each button tag with the class name of the page it opens. The pages are told apart by that
    // name, not by their C++ type.
    const std::vector<std::pair<int, std::string>> pages = {
        {101, "QuonAbout_MerchantLayout1Category1ViewController"},
        {102, "QuonAbout_MerchantLayout1ProvinceViewController"},
        {103, "QuonAbout_MerchantLayout1SearchViewController"}};
    for (const auto& [tag, className] : pages) {
        tap(list->topButton(tag));
        const auto* opened = dynamic_cast<screens::ClassNamedScreen*>(topScreen());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->screenClassName(), className);
        // The list is the root, so this brings it back for the next button.
        navigation_->popToRootViewController(false);
    }
    // Tag 104 has no page, and the action must leave the list on top.
    list->topButtonAction(104);
    EXPECT_EQ(topScreen(), list.get());
}

}  // namespace
}  // namespace vorn::testing
