/*
 * Checks a paged list of links shown two to a row, and the web page that a chosen link opens. The
 * list tests set the server's answer, open the screen with a tab id, pull or ask for the next
 * page, wait for the replies, and compare row titles and recorded requests. The last tests work on
 * the web page alone: how it escapes an address, and how its buttons follow the loading state and
 * history of its web view, whose loads the test ends by hand.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/LinkWeb/QuonLink_Web_Info_TabLayout1WebViewController.h"
#include "Classes/Modules/LinkWeb/QuoncLink_Web_Info_TabLayout1ViewController.h"
#include "tests/Modules/ServedScreenTest.h"

namespace vorn::testing {
namespace {

constexpr const char* kAction = QuoncLink_Web_Info_TabLayout1ViewController::kAction;
using LinkList = QuoncLink_Web_Info_TabLayout1ViewController;
using WebPage = QuonLink_Web_Info_TabLayout1WebViewController;

class LinkTabsTest : public ServedScreenTest {
  protected:
    // A page of links numbered from `first`, `pages` pages of `perPage` in all.
    static std::string page(int first, int count, int current, int total = 8, int perPage = 5) {
        Dictionary items = Dictionary::array();
        for (int i = first; i < first + count; ++i) {
            items.push_back({{"title", "链接" + std::to_string(i)},
                             {"picture1", "p.png"},
                             {"URL", "www.example.com/" + std::to_string(i)}});
        }
        // Here pageCount is the number of links on a page and count is the number of links in all.
        // The defaults, 8 links at 5 a page, make two pages: 1 to 5 and 6 to 8.
        return Dictionary{{"pageList", items}, {"count", total}, {"pageCount", perPage}, {"current", current}}
            .dump();
    }
    std::shared_ptr<LinkList> open(const ControllerInfo& info = {{"TabId", "1013"}, {"Title", "链接"}}) {
        auto list = showScreen<LinkList>("QuoncLink_Web_Info_TabLayout1ViewController",
                                         [&info](LinkList& s) { s.setControllerInfo(info); });
        waitForReplies();
        return list;
    }
    // Gives one string per row with the titles of its links joined by "+", so a comparison shows
    // the pairing as well as the order. A row with a single link has no "+".
    static std::vector<std::string> titles(const LinkList& list) {
        std::vector<std::string> shown;
        for (const Dictionary& row : list.dataSource()) {
            std::string line;
            for (const Dictionary& item : row) {
                line += (line.empty() ? "" : "+") + platform::stringForKey(item, "title");
            }
            shown.push_back(line);
        }
        return shown;
    }
    // Passes a newly made cell, leaving row and index to pick the link. The result is null when
    // the screen on top is not a web page, which is how a link that opens nothing is noticed. The
    // navigation holds the page, so the pointer must not be used after a pop.
    WebPage* openWebPage(LinkList& list, int row, int index) {
        list.didSelectItem(*std::make_shared<PairedItemsCell>(false), row, index);
        advance(1);
        return dynamic_cast<WebPage*>(topScreen());
    }
};

TEST_F(LinkTabsTest, ListsTwoLinksARowAndAppendsTheNextPage) {
    serveAction(kAction, page(1, 5, 1));
    const auto list = open();
    EXPECT_EQ(titles(*list), (std::vector<std::string>{"链接1+链接2", "链接3+链接4", "链接5"}));
    // Third row, holding link 5 alone: the view for its missing second link is hidden, and the
    // first has no play view.
    auto cell = list->dataTableView()->dataTableView().cellForRow({0, 2});
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(dynamic_cast<PairedItemsCell&>(*cell).itemView(1).isHidden());
    EXPECT_EQ(dynamic_cast<PairedItemsCell&>(*cell).playView(0), nullptr);

    serveAction(kAction, page(6, 3, 2));
    list->reloadMoreDataOfTableView(*list->dataTableView());
    waitForReplies();
    // Rows are formed page by page. Link 5 stays alone when page 2 arrives, and links 6 and 7
    // start a new row instead of filling the gap.
    EXPECT_EQ(titles(*list),
              (std::vector<std::string>{"链接1+链接2", "链接3+链接4", "链接5", "链接6+链接7", "链接8"}));
    const auto requests = server_.requestsFor(pathOf(kAction));
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].queryValue("current"), "1");
    EXPECT_EQ(requests[1].queryValue("current"), "2");
    EXPECT_EQ(requests[1].queryValue("customizeTabId"), "1013");
    EXPECT_EQ(VornCacheDao::sharedDao().load(kAction, "1013").size(), 1U);
}

// A next page asked for while page 1 reloads would be page 1 again; a next page that a pull overtook is
// dropped, whichever reply comes first. Either way no link is listed twice.
TEST_F(LinkTabsTest, OverlappingPullsAndNextPagesNeverListALinkTwice) {
    serveAction(kAction, page(1, 5, 1));
    const auto list = open();

    // No wait between the two calls, so the next page is asked for while the reload is still
    // pending. Only the reload sends a request, which with the opening one makes 2.
    list->reloadDataOfTableView(*list->dataTableView());
    list->reloadMoreDataOfTableView(*list->dataTableView());
    waitForReplies();
    EXPECT_EQ(server_.requestsFor(pathOf(kAction)).size(), 2U);  // the next page waited
    EXPECT_EQ(titles(*list).size(), 3U);

    // The delay keeps page 2 pending while the pull runs. This call is given the page inside its
    // callback wrapper, where serveAction is given the page alone.
    server_.answerSlowly(pathOf(kAction), "vorniacallback(" + page(6, 3, 2) + ")",
                         std::chrono::milliseconds(300));
    list->reloadMoreDataOfTableView(*list->dataTableView());
    // The server holds the next page's reply before the pull changes what it answers.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([this] { return requestsOf(kAction) == 3; },
                                                   platform::Duration(15.0)));
    serveAction(kAction, page(1, 5, 1));
    list->reloadDataOfTableView(*list->dataTableView());
    waitForReplies();
    EXPECT_EQ(titles(*list), (std::vector<std::string>{"链接1+链接2", "链接3+链接4", "链接5"}));
    // The dropped reply must not leave the list marked as loading, or the next page could not be
    // asked for below.
    EXPECT_FALSE(list->loading());

    serveAction(kAction, page(6, 3, 2));
    list->reloadMoreDataOfTableView(*list->dataTableView());
    waitForReplies();
    // Three rows of page 1 and two of page 2: page 2 can still be loaded after its first reply was
    // dropped.
    EXPECT_EQ(titles(*list).size(), 5U);
}

TEST_F(LinkTabsTest, WithoutATabIdTheRequestCarriesAnEmptyOneAndNothingIsCached) {
    serveAction(kAction, page(1, 2, 1));
    open(ControllerInfo::object());
    EXPECT_EQ(server_.requestsFor(pathOf(kAction))[0].queryValue("customizeTabId"), "");
    EXPECT_TRUE(VornCacheDao::sharedDao().load(kAction, "").empty());

    // The first opening succeeded but stored nothing, so the failed second one has no page to show
    // and must raise the alert.
    failAction(kAction);
    open(ControllerInfo::object());
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "加载失败");
}

TEST_F(LinkTabsTest, ALinkOpensInAWebPageWithHttpInFrontWhenItHasNoScheme) {
    // Four links make two rows, in this order: no scheme, https, only blanks, http. The blank one
    // is at row 1, index 0.
    Dictionary items = Dictionary::array();
    for (const char* url :
         {"www.example.com/a", "https://secure.example.com/", "  ", "http://example.com/b"}) {
        items.push_back({{"title", url}, {"URL", url}});
    }
    serveAction(kAction,
                Dictionary{{"pageList", items}, {"count", 4}, {"pageCount", 4}, {"current", 1}}.dump());
    const auto list = open();

    struct Case {
        int row;
        int index;
        const char* opened;  // none: nothing opens
    };
    for (const Case& c : {Case{0, 0, "http://www.example.com/a"}, Case{0, 1, "https://secure.example.com/"},
                          Case{1, 0, nullptr}, Case{1, 1, "http://example.com/b"}}) {
        // Row and index give the link's position in the list above: row 1, index 1 is 1 * 2 + 1 =
        // 3, the http link.
        SCOPED_TRACE(c.row * 2 + c.index);
        WebPage* web = openWebPage(*list, c.row, c.index);
        if (c.opened == nullptr) {
            EXPECT_EQ(topScreen(), list.get());
            continue;
        }
        ASSERT_NE(web, nullptr);
        EXPECT_EQ(web->loadingUrl(), c.opened);
        EXPECT_EQ(web->contentWebview().url(), c.opened);
        EXPECT_EQ(platform::stringForKey(web->controllerInfo(), "TabId"), "1013");
        // Back to the list before the next case. Otherwise the page just opened would still be on
        // top, and the blank link would seem to have opened it.
        navigation_->popViewController(false);
        settle();
    }
}

TEST_F(LinkTabsTest, TheWebPageEscapesOnlyWhatIsNotLegal) {
    struct Case {
        const char* url;
        const char* loaded;
    };
    // A "%" stays when two hex digits follow and becomes %25 otherwise, so %20 is not escaped
    // twice while %zz turns into %25zz. 茶 becomes its three UTF-8 bytes. An address with a "#" is
    // expected back unchanged, even with a space in it.
    for (const Case& c :
         {Case{"http://a.com/a b", "http://a.com/a%20b"}, Case{"http://a.com/a%20b", "http://a.com/a%20b"},
          Case{"http://a.com/100%", "http://a.com/100%25"},
          Case{"http://a.com/%zz?q=1&r=2", "http://a.com/%25zz?q=1&r=2"},
          Case{"http://a.com/茶", "http://a.com/%E8%8C%B6"},
          Case{"http://a.com/a b#top", "http://a.com/a b#top"}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(WebPage::escapedAddress(c.url), c.loaded);
    }
}

TEST_F(LinkTabsTest, TheWebPagesButtonsFollowItsHistory) {
    auto page = std::make_shared<WebPage>();
    page->setLoadingUrl("http://a.com/1");
    // The page is the root here, without a list below it, so the history under test is that of the
    // web view and not of the navigation.
    navigation_ = std::make_shared<platform::NavigationController>(page);
    window_ = std::make_shared<platform::Window>();
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();

    platform::WebView& web = page->contentWebview();
    EXPECT_EQ(web.url(), "http://a.com/1");
    // The refresh button and the activity indicator take turns: while a load runs the indicator
    // turns and the button is hidden, and the end of the load swaps them.
    EXPECT_TRUE(page->refreshButton().isHidden());
    EXPECT_TRUE(page->activityIndicator().isAnimating());
    const double height = web.frame().height();
    EXPECT_EQ(page->previousButton().frame().maxY(), height - WebPage::kButtonBottomGap);

    web.finishLoad();
    EXPECT_FALSE(page->refreshButton().isHidden());
    EXPECT_FALSE(page->activityIndicator().isAnimating());
    // With a single address in the history there is nothing to go back or forward to.
    EXPECT_FALSE(page->previousButton().isEnabled());
    EXPECT_FALSE(page->nextButton().isEnabled());

    web.loadRequest("http://a.com/2");
    web.finishLoad();
    EXPECT_TRUE(page->previousButton().isEnabled());
    page->previousButton().sendActions(platform::ControlEvent::TouchUpInside);
    // Going back is a load of its own and has to be ended too before the state of the buttons is
    // checked.
    web.finishLoad();
    EXPECT_EQ(web.url(), "http://a.com/1");
    EXPECT_TRUE(page->nextButton().isEnabled());
    page->nextButton().sendActions(platform::ControlEvent::TouchUpInside);
    // A failed load also brings the refresh button back. The address stays at the page that
    // failed, so refreshing tries /2 again and not /1.
    web.failLoad("offline");
    EXPECT_EQ(web.url(), "http://a.com/2");
    EXPECT_FALSE(page->refreshButton().isHidden());

    page->refreshButton().sendActions(platform::ControlEvent::TouchUpInside);
    EXPECT_TRUE(web.isLoading());
    EXPECT_TRUE(page->refreshButton().isHidden());
    EXPECT_EQ(web.url(), "http://a.com/2");
}

}  // namespace
}  // namespace vorn::testing
