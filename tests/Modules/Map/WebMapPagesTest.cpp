/*
 * Checks the pages that show maps in a web view: which address each one loads, what its bridge
 * answers, and what remains when it goes off screen. The host comes from a settings file and the
 * position from the store, both written before a page is created. A test ends a load itself, as
 * finished or failed, so the waiting state can be seen first. Leaving is done by pushing an empty
 * controller over the page.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Map/VornBMMapVoiceNavigationViewController.h"
#include "Classes/Modules/Map/VornWebAppMapViewController.h"
#include "Classes/Modules/Map/VornWebAppMap_Navigation_ViewController.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "tests/Modules/Map/MapScreenTest.h"

namespace vorn::testing {
namespace {

class WebMapPagesTest : public MapScreenTest {
  protected:
    void SetUp() override {
        MapScreenTest::SetUp();
        platform::writePropertyList(bundle_.file("Settings.plist"),
                                    Dictionary{{"MapPageHost", "maps.example.com"}});
        storePosition(39.915, 116.404);
    }

    // The navigation type has to be set before opening because it picks the page: 0 loads
    // Ngation.html with the address, 1 loads 3_1.html with the two ends alone.
    std::shared_ptr<VornWebAppMap_Navigation_ViewController> openNavigation(const Dictionary& record,
                                                                            int type) {
        auto page =
            create<VornWebAppMap_Navigation_ViewController>("VornWebAppMap_Navigation_ViewController");
        page->setStartLatitude(1);  // replaced by the stored position
        page->setStartLongitude(2);
        page->setEndLatitude(30.25);
        page->setEndLongitude(120.125);
        page->setDataInfo(record);
        page->setNavigationType(type);
        open(page);
        return page;
    }
};

TEST_F(WebMapPagesTest, TheNavigationPageAddressCarriesBothEndsAndTheEscapedAddress) {
    struct Case {
        Dictionary record;
        int type;
        std::string address;
    };
    // The stored position has been through single precision, so six decimals print 39.915 as
    // 39.915001 and 116.404 as 116.403999, while 30.25 and 120.125 are exact in binary and print
    // unchanged. In the first address & becomes %26 and = becomes %3D, or x=1 would be read as a
    // parameter of its own. A record without an address keeps the key with nothing after it.
    const Case cases[] = {{{{"address", "龙井路 8 号&x=1"}},
                           0,
                           "http://maps.example.com/map/"
                           "Ngation.html?startPoit=39.915001,116.403999&endPoit=30.250000,120.125000"
                           "&address=%E9%BE%99%E4%BA%95%E8%B7%AF%208%20%E5%8F%B7%26x%3D1"},
                          {Dictionary::object(), 0,
                           "http://maps.example.com/map/"
                           "Ngation.html?startPoit=39.915001,116.403999&endPoit=30.250000,120.125000"
                           "&address="},
                          {{{"address", "龙井路"}},
                           1,
                           "http://maps.example.com/map/"
                           "3_1.html?origin=39.915001,116.403999&destination=30.250000,120.125000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const auto page = openNavigation(c.record, c.type);
        EXPECT_EQ(page->webView()->url(), c.address);
        EXPECT_EQ(page->rightItem().container->alpha(), 0);
    }
}

TEST_F(WebMapPagesTest, TheNavigationPagesBridgeAnswersItsHandlersAndEndsTheItem) {
    const auto page = openNavigation({{"address", "龙井路"}}, 0);
    platform::WebView& web = *page->webView();

    EXPECT_EQ(web.callBridgeHandler("mapNavigationDidFail", "{}"), "Response from mapNavigationDidFail");
    advance(0.4);
    EXPECT_EQ(page->rightItem().label->text(), "导航失败");
    EXPECT_FALSE(page->rightItem().indicator->isAnimating());

    EXPECT_EQ(web.callBridgeHandler("mapNavigationDidFinish", "{}"), "Response from mapNavigationDidFinish");
    EXPECT_EQ(web.sendBridgeMessage("hello"), VornWebAppMap_Navigation_ViewController::kDefaultAnswer);
    // This page has no handler of that name, so there is no answer at all, while a message sent
    // without a handler name gets the default one.
    EXPECT_EQ(web.callBridgeHandler("accessoryViewDidClick", "{}"), std::nullopt);

    // A failed load puts the error text in half a second later, unless the page has gone by then.
    page->rightItem().label->setText("");
    // The label was cleared so that a late write would show. The page leaves before the half
    // second is over, and the clock then runs past the moment the text was due.
    web.failLoad("offline");
    navigation_->pushViewController(std::make_shared<platform::ViewController>(), false);
    advance(1.0);
    EXPECT_EQ(page->rightItem().label->text(), "");
    EXPECT_EQ(web.superview(), nullptr);
}

TEST_F(WebMapPagesTest, EveryAppearanceReloadsThePageWithANewBridge) {
    auto page = create<VornWebAppMapViewController>("VornWebAppMapViewController");
    open(page);
    platform::WebView& web = *page->webView();
    EXPECT_EQ(web.url(),
              "http://maps.example.com/map/SLocation.html?startPoit=39.915,116.404&address=tiananmen");
    EXPECT_EQ(web.callBridgeHandler("accessoryViewDidClick", "{}"), "Response from accessButtonDidClicked");

    // Marks the present bridge: if the page kept it when appearing again, this handler would still
    // be found.
    web.registerBridgeHandler("left over", [](const std::string&) { return std::string("stale"); });
    navigation_->pushViewController(std::make_shared<platform::ViewController>(), false);
    navigation_->popViewController(false);
    EXPECT_FALSE(web.hasBridgeHandler("left over"));
    EXPECT_TRUE(web.hasBridgeHandler("accessoryViewDidClick"));
    EXPECT_TRUE(web.isLoading());
}

TEST_F(WebMapPagesTest, TheVoicePageLoadsOnlyWebAddressesAndHidesTheBottomBars) {
    std::vector<std::pair<std::string, bool>> heard;
    // Declared after heard, so it is destroyed first, while the vector its callbacks write to
    // still exists.
    platform::NotificationObservations observations;
    for (const char* name : {screens::kHideBottomBar20, screens::kHideBottomBar23}) {
        observations.observe(name, [&heard](const platform::Notification& note) {
            const bool* hide = note.objectAs<bool>();
            heard.emplace_back(note.name, hide != nullptr && *hide);
        });
    }
    auto page = create<VornBMMapVoiceNavigationViewController>("VornBMMapVoiceNavigationViewController");
    page->setLoadingUrl("https://voice.example.com/go?to=西湖");
    open(page);
    EXPECT_EQ(page->title(), "语音导航");
    EXPECT_EQ(page->webView()->url(), "https://voice.example.com/go?to=西湖");  // unchanged
    EXPECT_TRUE(page->indicator()->isAnimating());
    page->webView()->finishLoad();
    EXPECT_FALSE(page->indicator()->isAnimating());

    navigation_->pushViewController(std::make_shared<platform::ViewController>(), false);
    // Both bars are hidden on opening and shown again on leaving, number 20 first each time. The
    // comparison comes before the second page opens, because that page's notifications would land
    // in the same vector.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{screens::kHideBottomBar20, true},
                                                                {screens::kHideBottomBar23, true},
                                                                {screens::kHideBottomBar20, false},
                                                                {screens::kHideBottomBar23, false}}));

    auto unsafe = create<VornBMMapVoiceNavigationViewController>("VornBMMapVoiceNavigationViewController");
    unsafe->setLoadingUrl("file:///etc/passwd");
    open(unsafe);
    EXPECT_EQ(unsafe->webView()->url(), "");
}

}  // namespace
}  // namespace vorn::testing
