/*
 * Drives the merchant page against a test HTTP server and checks what it shows, stores and opens.
 * The fixture points the shared engine at that server, each test sets the reply before it opens a
 * page, and the opening helper comes back once no request is waiting. The page delays some of its
 * steps, so tests advance the clock before they look at the bubble or the description. The engine,
 * the reply cache and the list of opened links are shared by all pages, which the offline test
 * builds on and the dialling test resets.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Map/About_MerchantLayout5ViewController.h"
#include "Classes/Modules/Map/VornNativeMapNavigationViewController.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Platform/UI/Application.h"
#include "tests/Modules/Map/MapScreenTest.h"
#include "tests/Support/TestHttpServer.h"

namespace vorn::testing {
namespace {

// Used both to set the server's answer and to look up the requests that arrived. Its first part
// matches the "/Vornia" that the fixture appends to the host name.
constexpr const char* kPath = "/Vornia/tabs_getAboutMerchant.action";

class AboutMerchantPageTest : public MapScreenTest {
  protected:
    // The server is a member, so it exists before this runs and its host name can be handed to the
    // engine.
    void SetUp() override {
        MapScreenTest::SetUp();
        VornJsonEngine::resetSharedEngine(server_.hostName() + "/Vornia");
        VornCacheDao::initDao();
        // The bubble test opens the route screen, whose driving request is answered with this
        // default result.
        platform::MapServiceBackend::shared().scriptDrivingRoute(platform::DrivingRouteResult{});
    }
    void TearDown() override {
        // The engine outlives the fixture but the server does not, so this test's address must not
        // stay in it.
        VornJsonEngine::resetSharedEngine("");
        MapScreenTest::TearDown();
    }

    // Wraps the JSON in a call to vorniacallback, the form in which the page's request expects its
    // answer. Calling it again replaces the reply for later requests, as the reload test needs.
    void serveMerchant(const Dictionary& reply) {
        server_.serve(kPath, "vorniacallback(" + reply.dump() + ")");
    }

    // Opens the page for the tab and waits until its request was answered.
    std::shared_ptr<About_MerchantLayout5ViewController> openPage(const std::string& tabId = "1010") {
        auto page = create<About_MerchantLayout5ViewController>("About_MerchantLayout5ViewController");
        // An empty tab id leaves the key out altogether instead of passing an empty value, so a
        // test can see what the page does without one.
        page->setControllerInfo(tabId.empty() ? Dictionary{{"Title", "关于我们"}}
                                              : Dictionary{{"Title", "关于我们"}, {"TabId", tabId}});
        open(page);  // its request leaves at once
        // A timeout fails the test but still returns the page. A fatal ASSERT cannot be used here,
        // because it needs a function that returns void.
        EXPECT_TRUE(platform::RunLoop::main().runUntil(
            [] { return VornJsonEngine::sharedEngine()->waitingGetCount() == 0; }, platform::Duration(15.0)));
        drain();
        return page;
    }

    // The page's delayed steps: pin selection, centring on the pin, and the bubble.
    void settleMap() {
        // Five seconds in all, taken in steps of 0.5 because the delayed steps follow one another.
        for (int step = 0; step < 10; ++step) {
            advance(0.5);
        }
    }

    // Coordinates arrive as text, the phone holds characters that cannot be dialled, and the
    // description carries markup. Tests that need another value change a copy.
    const Dictionary merchant_ = {{"id", "7"},
                                  {"name", "清泉茶馆"},
                                  {"address", "西湖区龙井路 8 号"},
                                  {"postCode", "310000"},
                                  {"email", "tea@example.com"},
                                  {"phone", "(0571) 8888-6666 转 2"},
                                  {"fax", "0571-88886667"},
                                  {"website", "http://example.com"},
                                  {"latitude", "30.2336"},
                                  {"longitude", "120.1208"},
                                  {"detailDescription", "<p>百年<b>老店</b></p>"}};
    TestHttpServer server_;
};

TEST_F(AboutMerchantPageTest, ShowsTheRowsThePinAndKeepsTheReply) {
    serveMerchant(merchant_);
    const auto page = openPage();

    // The latest request is the one this page sent.
    EXPECT_EQ(server_.requestsFor(kPath).back().queryValue("customizetabId"), "1010");
    // Label numbers start at 1. The name stands alone while the other rows carry a caption, and
    // the phone appears exactly as received, unlike the number that gets dialled.
    const std::pair<std::size_t, const char*> rows[] = {{1, "清泉茶馆"},
                                                        {2, "地址: 西湖区龙井路 8 号"},
                                                        {3, "邮编: 310000"},
                                                        {4, "邮箱: tea@example.com"},
                                                        {5, "电话: (0571) 8888-6666 转 2"},
                                                        {6, "传真: 0571-88886667"}};
    for (const auto& [number, text] : rows) {
        SCOPED_TRACE(number);
        EXPECT_EQ(page->label(number)->text(), text);
        EXPECT_FALSE(page->label(number)->isHidden());
    }
    EXPECT_FALSE(page->contactButton()->isHidden());
    EXPECT_EQ(page->locationMapView()->alpha(), 1);

    const auto& pin = page->pinAnnotation();
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->coordinate(), (platform::Coordinate{30.2336, 120.1208}));
    EXPECT_EQ(pin->title(), "清泉茶馆");
    EXPECT_EQ(pin->subtitle(), "西湖区龙井路 8 号");
    EXPECT_EQ(pin->annotationId(), "7");
    EXPECT_EQ(page->locationMapView()->annotations().size(), 1u);

    // Stored replies are found by action and tab id together, which the offline test relies on
    // when it asks for another tab.
    const Rows stored = VornCacheDao::sharedDao().load(About_MerchantLayout5ViewController::kAction, "1010");
    ASSERT_EQ(stored.size(), 1u);
    // What is stored is the plain JSON, without the callback around it, and it must parse back to
    // the same dictionary.
    EXPECT_EQ(platform::parseJson(platform::stringForKey(stored[0], "json")), merchant_);

    advance(0.6);  // the description loads into its web view by itself, which takes its page's height
    const platform::WebView& description = *page->descriptionTextView();
    EXPECT_FALSE(description.isLoading());
    EXPECT_EQ(description.html(), "<p>百年<b>老店</b></p>");
    EXPECT_EQ(description.displayedText(), "百年老店");
    // Equal heights alone would also hold for a view and a page that are both empty, so the height
    // must first be more than 1.
    EXPECT_GT(description.bounds().height(), 1);
    EXPECT_EQ(description.bounds().height(), description.layout().contentSize().height);
}

TEST_F(AboutMerchantPageTest, TheBubbleOverThePinOpensTheRouteToTheCompany) {
    serveMerchant(merchant_);
    const auto page = openPage();
    // The reply has been handled, but the progress display stays until the delayed steps have
    // brought up the bubble.
    EXPECT_TRUE(page->progressHUD()->isVisible());
    settleMap();

    const auto& bubble = page->bubbleAnnotationView();
    EXPECT_FALSE(bubble->isHidden());
    EXPECT_FALSE(page->progressHUD()->isVisible());
    EXPECT_EQ(bubble->titleLabel()->text(), "清泉茶馆");
    EXPECT_EQ(page->locationMapView()->region().span, (platform::CoordinateSpan{0.1, 0.1}));
    EXPECT_GT(page->regionCounter(), 0);

    // The bubble's button is the way to the route: its tap must leave the route screen on top,
    // holding the same controller info as this page.
    bubble->touchButton()->sendActions(platform::ControlEvent::TouchUpInside);
    const auto* route = dynamic_cast<const VornNativeMapNavigationViewController*>(topScreen());
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->controllerInfo(), page->controllerInfo());
    const auto& requests = platform::MapServiceBackend::shared().routeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].to.pt, (platform::Coordinate{30.2336, 120.1208}));
    // The destination is named by the merchant's address, while the bubble's title shows the name.
    EXPECT_EQ(requests[0].to.name, "西湖区龙井路 8 号");
}

// The words "null" and "<NULL>" are text that reads as 0, so a pin is placed there. Blank text and
// a JSON null count as no coordinate, and no pin is made. Only the latitude changes, so one absent
// coordinate is enough to lose the pin.
TEST_F(AboutMerchantPageTest, CoordinatesThatReadAsNothingPlaceThePinAtZeroOrNotAtAll) {
    struct Case {
        Dictionary latitude;
        bool pinned;
        double at;
    };
    const Case cases[] = {{"null", true, 0},
                          {"<NULL>", true, 0},
                          {" 30.5 ", true, 30.5},
                          {"  ", false, 0},
                          {nullptr, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude.dump());
        Dictionary reply = merchant_;
        reply["latitude"] = c.latitude;
        serveMerchant(reply);
        const auto page = openPage();
        // Fatal on purpose, since the next check dereferences the pin.
        ASSERT_EQ(page->pinAnnotation() != nullptr, c.pinned);
        if (c.pinned) {
            EXPECT_EQ(page->pinAnnotation()->coordinate().latitude, c.at);
        } else {
            // With no pin there is no bubble to wait for, so the progress display must be gone
            // without any delayed step, and the rows are filled all the same.
            EXPECT_FALSE(page->progressHUD()->isVisible());
            EXPECT_EQ(page->label(1)->text(), "清泉茶馆");
        }
    }
}

TEST_F(AboutMerchantPageTest, PullingAgainReplacesThePin) {
    serveMerchant(merchant_);
    const auto page = openPage();
    Dictionary moved = merchant_;
    moved["latitude"] = "30.3";
    serveMerchant(moved);

    page->loadData();
    // Waits for the new latitude itself, because a check that merely asks for a pin could be met
    // by the old one.
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return page->pinAnnotation() && page->pinAnnotation()->coordinate().latitude == 30.3; },
        platform::Duration(15.0)));
    // A count of 1 shows that the first pin was taken off the map and not just joined by the
    // second.
    EXPECT_EQ(page->locationMapView()->annotations().size(), 1u);
}

TEST_F(AboutMerchantPageTest, WithoutTheServerTheStoredReplyOrTheNoNetworkPanelShows) {
    serveMerchant(merchant_);
    // This first visit succeeds and fills the cache for tab 1010, which the next page falls back
    // on once the server answers 500.
    openPage();
    server_.answerWithStatus(kPath, 500);

    const auto cached = openPage();
    EXPECT_NE(cached->pinAnnotation(), nullptr);
    EXPECT_EQ(cached->label(1)->text(), "清泉茶馆");
    EXPECT_FALSE(cached->containerScrollView()->isHidden());
    EXPECT_FALSE(cached->progressHUD()->isVisible());

    const auto empty = openPage("2020");  // nothing stored for this tab
    EXPECT_TRUE(empty->containerScrollView()->isHidden());
    EXPECT_EQ(empty->noDataView()->label()->text(), "网络不可用");
    EXPECT_FALSE(empty->noDataView()->isHidden());
    EXPECT_EQ(empty->locationMapView()->alpha(), 0);
}

// The request must lack the parameter entirely, not send it empty, and the reply must not end up
// in the cache under an empty tab id either.
TEST_F(AboutMerchantPageTest, WithoutATabIdNothingIsAskedForItOrStored) {
    serveMerchant(merchant_);
    openPage("");
    EXPECT_EQ(server_.requestsFor(kPath).back().query.count("customizetabId"), 0u);
    EXPECT_TRUE(VornCacheDao::sharedDao().load(About_MerchantLayout5ViewController::kAction, "").empty());
}

TEST_F(AboutMerchantPageTest, TheCallButtonDialsOnlyWhatCanBeDialled) {
    // Digits, the plus sign and the semicolon survive, and everything else is dropped. In "+86 571
    // 8888;2&x=1" the spaces, "&", "x" and "=" go, so the 2 and the 1 meet as ";21". A phone with
    // nothing left opens no link.
    const std::pair<Dictionary, std::vector<std::string>> cases[] = {
        {"(0571) 8888-6666 转 2",
         {"tel://057188886666"
          "2"}},
        {"+86 571 8888;2&x=1", {"tel://+865718888;21"}},
        {"   ", {}},
        {"转", {}}};
    for (const auto& [phone, dialled] : cases) {
        SCOPED_TRACE(phone.dump());
        // Opened links pile up in the shared application, so without this each case would also see
        // those of the cases before it.
        platform::Application::shared().reset();
        Dictionary reply = merchant_;
        reply["phone"] = phone;
        serveMerchant(reply);
        const auto page = openPage();
        page->contactButton()->sendActions(platform::ControlEvent::TouchUpInside);
        EXPECT_EQ(platform::Application::shared().openedURLs(), dialled);
    }
}

}  // namespace
}  // namespace vorn::testing
