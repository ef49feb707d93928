/*
 * Tests where a home page gets its data and what its advertisements open. A page asks the server,
 * stores a good reply under its kind's cacheAction and its tab id, and falls back on that copy
 * when the request fails or the reply is no home page. TestHomePage is a small page with just the
 * advertisement pager, and its `fills` counter tells how often data reached fillPage(). Each call
 * of openHomePage() makes a new page in a new window, so what a second page shows offline has come
 * from the store and not from the first page.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Home/HomePageViewController.h"
#include "Classes/Modules/Home/ShowAdvertiseContentViewController.h"
#include "Classes/Modules/Home/VornAdvertiseGalleryView.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Platform/Net/Reachability.h"
#include "Platform/UI/Application.h"
#include "tests/Modules/Home/HomeScreenTest.h"

namespace vorn::testing {
namespace {

// Four advertisements, the second without a picture. That one is dropped, which is why the tests
// expect a list of three.
constexpr const char* kHomeReply = R"({
    "advertisements": [
        {"image": "http://pics/a1.png", "type": "1", "url": "tea.example.com/spring.html"},
        {"image": "", "type": "1", "url": "http://dropped.example.com"},
        {"image": "http://pics/a2.png", "type": "2", "text": "<p>会员日</p>"},
        {"image": "http://pics/a3.png", "type": "3"}
    ],
    "productList": [{"id": "1", "productName": "龙井"}]
})";

// A home page of a given kind whose only section is the pager; it counts how often it was filled.
class TestHomePage : public HomePageViewController {
  public:
    // The kind decides which request is sent, under which name the reply is stored and whether a
    // failure without a stored copy alerts.
    explicit TestHomePage(HomePageKind kind) : HomePageViewController(kind) {}

    void loadView() override {
        // The base goes first, because the view it makes gives the scroll view its bounds. The
        // pager is handed back to the base through setGalleryView(), where didChoose() and the
        // tests find it by galleryView().
        HomePageViewController::loadView();
        scroll_ = std::make_shared<platform::ScrollView>(view()->bounds());
        view()->addSubview(scroll_);
        auto gallery = std::make_shared<VornPageControlGalleryDisplayView>(platform::Rect(0, 0, 320, 150));
        scroll_->addSubview(gallery);
        setGalleryView(std::move(gallery));
    }
    void viewDidLoad() override {
        HomePageViewController::viewDidLoad();
        // The header needs scroll_, which loadView() has made by now. initData() comes last, so
        // that header and pager are both in place when data arrives.
        makeRefreshHeader(scroll_);
        initData();
    }
    void fillPage() override {
        // Counts a fill from the server and one from the store alike; tests tell them apart by
        // what they served and whether the server could be reached.
        ++fills;
        initAdvertisement(listOf("advertisements"));
    }

    int fills = 0;

  private:
    std::shared_ptr<platform::ScrollView> scroll_;
};

// The device's network, off while this lives.
struct NetworkOff {
    NetworkOff() { platform::Reachability::shared().setStatus(platform::Reachability::Status::NotReachable); }
    // Sets WiFi whatever the status was before, so use one at a time: the end of an inner one
    // would switch the network on for an outer one too.
    ~NetworkOff() {
        platform::Reachability::shared().setStatus(platform::Reachability::Status::ReachableViaWiFi);
    }
    // A copy would switch the network back on at its own end, while the first object still lives.
    NetworkOff(const NetworkOff&) = delete;
    NetworkOff& operator=(const NetworkOff&) = delete;
};

// `name` just labels the round in a failure message; what a test does depends on `kind`.
struct Layout {
    const char* name;
    HomePageKind kind;
};
const Layout kLayouts[] = {
    {"layout14", kHomePageLayout14}, {"layout15", kHomePageLayout15}, {"layout16", kHomePageLayout16}};

class HomePageDataTest : public HomeScreenTest {
  protected:
    // The tab id goes out as projectId and is also the key of the stored copy, so a test that
    // passes an id not used before gets a page without a copy.
    std::shared_ptr<TestHomePage> openHomePage(HomePageKind kind, const std::string& tabId = "1001") {
        auto page = std::make_shared<TestHomePage>(kind);
        // Set before the page enters a window, because loading the view already sends the request
        // that needs the id.
        page->setControllerInfo({{"TabId", tabId}});
        navigation_ = std::make_shared<platform::NavigationController>(page);
        window_ = std::make_shared<platform::Window>();
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        page->view();
        settle();
        return page;
    }
};

TEST_F(HomePageDataTest, EachLayoutAsksForItsHomePageAndStoresPageOne) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        // Layouts 14 and 15 store under the same name, so without this the second could be judged
        // by a copy the first left behind.
        VornCacheDao::clear();
        serve(layout.kind.requestAction, kHomeReply);
        const auto page = openHomePage(layout.kind);

        const auto requests = requestsFor(layout.kind.requestAction);
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().queryValue("projectId"), "1001");
        EXPECT_EQ(page->fills, 1);
        EXPECT_EQ(visibleAlert(), nullptr);
        EXPECT_FALSE(page->progressHUD()->isVisible());
        const auto rows = VornCacheDao::sharedDao().load(layout.kind.cacheAction, "1001");
        // A load stores a single row, marked as page 1.
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(platform::integerForKey(rows.front(), "currentpage"), 1);
        EXPECT_EQ(platform::parseJson(platform::stringForKey(rows.front(), "json")),
                  Dictionary::parse(kHomeReply));
    }
}

TEST_F(HomePageDataTest, Layouts14And15ShareOneStoredCopyAnd16KeepsItsOwn) {
    EXPECT_STREQ(kHomePageLayout14.cacheAction, "tabs_getIndexDetail.action");
    EXPECT_STREQ(kHomePageLayout15.cacheAction, kHomePageLayout14.cacheAction);
    EXPECT_STREQ(kHomePageLayout16.cacheAction, "tabs_getIndexDetail3.action");

    serve(kHomePageLayout14.requestAction, kHomeReply);
    openHomePage(kHomePageLayout14);
    goOffline();
    // Layout 15 has not been served in this test and the server is out of reach, so its data can
    // only be the copy that layout 14 stored.
    const auto layout15 = openHomePage(kHomePageLayout15);
    EXPECT_EQ(layout15->fills, 1);
    EXPECT_EQ(layout15->homePageDataInfo(), Dictionary::parse(kHomeReply));
}

TEST_F(HomePageDataTest, OfflineThePageRefillsFromItsStoredCopyWithoutAlert) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        // The round before ended offline. A new server is started and the shared engine pointed at
        // its address before the next layout can be served.
        server_ = std::make_unique<TestHttpServer>();
        VornJsonEngine::resetSharedEngine(server_->hostName() + "/Vornia");
        serve(layout.kind.requestAction, kHomeReply);
        openHomePage(layout.kind);
        goOffline();

        const auto page = openHomePage(layout.kind);
        // This is a new page object, so its single fill is the one from the stored copy.
        EXPECT_EQ(page->fills, 1);
        EXPECT_EQ(page->advertisementList().size(), 3U);
        EXPECT_EQ(visibleAlert(), nullptr);
        EXPECT_FALSE(page->loading());
        EXPECT_FALSE(page->progressHUD()->isVisible());
    }
}

TEST_F(HomePageDataTest, OfflineWithoutACopyOnlyLayouts14And15Alert) {
    goOffline();
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        // Nothing has been stored under this tab id, so there is no copy to fall back on.
        const auto page = openHomePage(layout.kind, "9999");
        EXPECT_EQ(page->fills, 0);
        platform::AlertView* alert = visibleAlert();
        // Whether a page without data alerts is a property of its kind; the pages that stay silent
        // must still take their progress sign away, as checked at the end of the round.
        EXPECT_EQ(alert != nullptr, layout.kind.alertsWithoutStoredCopy);
        if (alert != nullptr) {
            EXPECT_EQ(alert->message(), "加载失败");
            // Closed so that the next layout is not judged by this alert.
            alert->tapButton("确定");
        }
        EXPECT_FALSE(page->progressHUD()->isVisible());
    }
}

// With the device's network off and the server up, the page asks and the server hears nothing: it shows
// its stored copy without alert, a page with no copy alerts; once the network is back the page asks the
// server again.
TEST_F(HomePageDataTest, WithTheNetworkOffThePageShowsItsStoredCopyAndTheServerHearsNothing) {
    const HomePageKind& kind = kHomePageLayout14;
    serve(kind.requestAction, kHomeReply);
    openHomePage(kind);
    {
        // The network is off until the end of this block, and the last call of openHomePage()
        // stands outside it on purpose.
        const NetworkOff off;
        const auto stored = openHomePage(kind);
        EXPECT_EQ(stored->fills, 1);
        EXPECT_EQ(stored->advertisementList().size(), 3U);
        EXPECT_EQ(visibleAlert(), nullptr);
        const auto withoutCopy = openHomePage(kind, "9999");
        EXPECT_EQ(withoutCopy->fills, 0);
        ASSERT_NE(visibleAlert(), nullptr);
        EXPECT_EQ(visibleAlert()->message(), "加载失败");
        visibleAlert()->tapButton("确定");
        // The one request is that of the first page, sent before the network went off. Neither
        // page opened in this block has added to it.
        EXPECT_EQ(requestsFor(kind.requestAction).size(), 1U);
    }
    openHomePage(kind);
    EXPECT_EQ(requestsFor(kind.requestAction).size(), 2U);
}

// An empty or cut reply, or one that is no dictionary, is no home page: the stored copy stays and the
// page shows it.
TEST_F(HomePageDataTest, AReplyThatIsNoHomePageKeepsTheStoredCopy) {
    serve(kHomePageLayout16.requestAction, kHomeReply);
    openHomePage(kHomePageLayout16);
    // In turn a body with nothing in it, a callback around nothing, and well-formed JSON that is a
    // list where a dictionary is needed.
    for (const char* body : {"", "vorniacallback()", R"(vorniacallback([1,2,3]))"}) {
        SCOPED_TRACE(body);
        server_->serve("/Vornia/" + std::string(kHomePageLayout16.requestAction), body);
        const auto page = openHomePage(kHomePageLayout16);
        EXPECT_EQ(page->homePageDataInfo(), Dictionary::parse(kHomeReply));
        EXPECT_EQ(platform::parseJson(storedJson(kHomePageLayout16.cacheAction, "1001")),
                  Dictionary::parse(kHomeReply));
    }
}

TEST_F(HomePageDataTest, AStoredCopyThatDoesNotParseFillsAnEmptyPage) {
    // Written straight into the store, under the name and tab id the page will look up.
    VornCacheDao::sharedDao().replace(kHomePageLayout14.cacheAction, "1001", "{not json");
    goOffline();
    const auto page = openHomePage(kHomePageLayout14);
    // A copy that cannot be parsed still counts as a copy: the page is filled once, from an empty
    // dictionary, and there is no alert.
    EXPECT_EQ(page->fills, 1);
    EXPECT_EQ(page->homePageDataInfo(), Dictionary::object());
    EXPECT_EQ(visibleAlert(), nullptr);
}

TEST_F(HomePageDataTest, APullAsksAgainAndAFreshReplyReplacesTheCopy) {
    serve(kHomePageLayout16.requestAction, kHomeReply);
    const auto page = openHomePage(kHomePageLayout16);
    serve(kHomePageLayout16.requestAction, R"({"advertisements": []})");
    // Calls what the header would call after a pull, without a gesture. The page then sends its
    // second request.
    page->refreshHeaderViewWillRefreshData(*page->refreshHeaderView());
    settle();
    // One fill for the reply at opening and one for the reply to the pull.
    EXPECT_EQ(page->fills, 2);
    EXPECT_EQ(requestsFor(kHomePageLayout16.requestAction).size(), 2U);
    // Compared as text: the stored form is compact, without the space the served reply has after
    // its colon.
    EXPECT_EQ(storedJson(kHomePageLayout16.cacheAction, "1001"), R"({"advertisements":[]})");
}

TEST_F(HomePageDataTest, ThePagerShowsAdvertisementsWithAPictureOrOnePlaceholder) {
    serve(kHomePageLayout16.requestAction, kHomeReply);
    auto page = openHomePage(kHomePageLayout16);
    ASSERT_EQ(page->advertisementList().size(), 3U);
    // The page's own list names the picture ImageUrl, where the reply says image.
    EXPECT_EQ(platform::stringForKey(page->advertisementList()[0], "ImageUrl"), "http://pics/a1.png");
    EXPECT_EQ(page->galleryView()->dataSource(), page->advertisementList());
    EXPECT_TRUE(page->galleryView()->isPlaying());

    // An empty picture and a missing one count the same. With both advertisements dropped, the
    // list holds one placeholder, so the pager is not left empty.
    serve(kHomePageLayout16.requestAction,
          R"({"advertisements": [{"image": "", "type": "1"}, {"type": "1"}]})");
    page = openHomePage(kHomePageLayout16);
    ASSERT_EQ(page->advertisementList().size(), 1U);
    EXPECT_EQ(platform::stringForKey(page->advertisementList()[0], "ImageUrl"), "top_default.png");
    page->didChoose(*page->galleryView(), 0);  // the placeholder opens nothing
    EXPECT_EQ(topScreen(), page.get());
    EXPECT_TRUE(platform::Application::shared().openedURLs().empty());
}

TEST_F(HomePageDataTest, AnAdvertisementActsByItsType) {
    struct Case {
        const char* advertisement;
        const char* openedUrl;  // nullptr: nothing opened
        bool pushesTextPage;
        bool showsPicture;
    };
    const Case cases[] = {
        {R"({"image": "p", "type": "1", "url": "tea.example.com/a.html"})", "http://tea.example.com/a.html",
         false, false},
        {R"({"image": "p", "type": 1, "url": "https://tea.example.com/b"})", "https://tea.example.com/b",
         false, false},
        {R"({"image": "p", "type": "1", "url": "http://tea.example.com/r?to=http://x"})",
         "http://tea.example.com/r?to=http://x", false, false},
        // Holding "http://" keeps a link as it stands, and without a web scheme it is not opened.
        {R"({"image": "p", "type": "1", "url": "go?to=http://tea.example.com"})", nullptr, false, false},
        // A link of another scheme is never handed on, even when it holds "http://".
        {R"({"image": "p", "type": "1", "url": "tel:110?http://x"})", nullptr, false, false},
        {R"({"image": "p", "type": "1", "url": " "})", nullptr, false, false},
        {R"({"image": "p", "type": "2", "text": "<p>会员日</p>"})", nullptr, true, false},
        {R"({"image": "http://pics/big.png", "type": "3"})", nullptr, false, true},
        {R"({"image": "p", "type": "4", "url": "http://x"})", nullptr, false, false},
        {R"({"image": "p", "type": " ", "url": "http://x"})", nullptr, false, false},
        {R"({"image": "p", "type": null, "url": "http://x"})", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advertisement);
        // The application is one shared object that keeps the links it has opened, so those of the
        // round before must go first.
        platform::Application::shared().reset();
        // Wraps the single advertisement in a reply of its own, so it is index 0 of the pager when
        // didChoose() is called.
        serve(kHomePageLayout16.requestAction,
              Dictionary{{"advertisements", Dictionary::array({Dictionary::parse(c.advertisement)})}}.dump());
        const auto page = openHomePage(kHomePageLayout16);
        page->didChoose(*page->galleryView(), 0);

        const auto& opened = platform::Application::shared().openedURLs();
        if (c.openedUrl != nullptr) {
            EXPECT_EQ(opened, std::vector<std::string>{c.openedUrl});
        } else {
            EXPECT_TRUE(opened.empty());
        }
        const auto* textPage = dynamic_cast<ShowAdvertiseContentViewController*>(topScreen());
        EXPECT_EQ(textPage != nullptr, c.pushesTextPage);
        if (textPage != nullptr) {
            EXPECT_EQ(textPage->advertiseContent(), "<p>会员日</p>");
            EXPECT_EQ(textPage->contentWebView()->html(), "<p>会员日</p>");
        }
        // The picture overlay is added to the window and pushes no screen, so topScreen() would
        // not show it.
        EXPECT_EQ(platform::findViewsByKind(*window_, "VornAdvertiseGalleryView").size(),
                  c.showsPicture ? 1U : 0U);
    }
}

TEST_F(HomePageDataTest, TheLogoFollowsTheHomeItemsLogoName) {
    // Two files in different folders: one that a home item can name, and one for the items that
    // ask for the standard logo.
    bundle_.write("projectinfo.bundle/www/images/logo/tea.png", pngPicture());
    bundle_.write("projectinfo.bundle/www/css/logo_2.png", pngPicture());
    struct Case {
        const char* logo;
        const char* picture;  // nullptr: no logo
    };
    // For a named logo just the last part of the path counts, without its query:
    // upload/tea.png?v=2 finds tea.png. Both "default" and "skinLogo" lead to logo_2.png, and an
    // empty name gives no logo.
    for (const Case& c : {Case{"upload/tea.png?v=2", "tea.png"}, Case{"default", "logo_2.png"},
                          Case{"skinLogo", "logo_2.png"}, Case{"", nullptr}}) {
        SCOPED_TRACE(c.logo);
        Dictionary data = description("layout16");
        // Entry 1 of the list is the home item in this description; the other entries stay as they
        // are.
        data["dataList"][1]["data"]["logo"] = c.logo;
        installDescription(data);
        // The page is never put in a window: getLogo() works from the installed description alone,
        // so no view or reply is needed.
        const TestHomePage page(kHomePageLayout16);
        const auto logo = page.getLogo();
        EXPECT_EQ(logo != nullptr, c.picture != nullptr);
        if (logo && c.picture) {
            EXPECT_EQ(logo->name(), c.picture);
        }
    }
}

}  // namespace
}  // namespace vorn::testing
