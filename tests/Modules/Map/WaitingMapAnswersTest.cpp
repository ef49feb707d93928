// The map service's answers reach the page on screen: a route search or a city lookup made before the
// service had an answer waits for it, and the open page shows it once it comes.
#include <gtest/gtest.h>

#include "Classes/Modules/Community/CircleLayout1PublishViewController.h"
#include "Classes/Modules/Community/CircleScreenNames.h"
#include "Classes/Modules/Map/VornLocationManager.h"
#include "Classes/Modules/Map/VornNativeMapNavigationViewController.h"
#include "Classes/Shell/ScreenServices.h"
#include "tests/Modules/Map/MapScreenTest.h"

namespace vorn::testing {
namespace {

class WaitingMapAnswersTest : public MapScreenTest {
  protected:
    void TearDown() override {
        VornLocationManager::sharedManager().setCurrentLocation(std::nullopt);
        MapScreenTest::TearDown();
    }
};

TEST_F(WaitingMapAnswersTest, TheOpenRoutePageDrawsTheRouteThatCameAfterIt) {
    storePosition(39.915, 116.404);
    auto screen = create<VornNativeMapNavigationViewController>("VornNativeMapNavigationViewController");
    screen->setEndLatitude(39.9);
    screen->setEndLongitude(116.4);
    screen->setDataInfo({{"branchName", "西单店"}, {"address", "西单北大街 1 号"}});
    open(screen);
    advance(1);
    drain();
    // The search waits: no pins, no line, and no failure shown.
    EXPECT_TRUE(screen->routeMapView()->annotations().empty());
    EXPECT_NE(screen->rightItem().label->text(), "导航失败");

    platform::DrivingRouteResult route;
    route.routes.push_back({{39.915, 116.404},
                            {39.9, 116.4},
                            {{{39.915, 116.404}, "向南", {{39.915, 116.404}, {39.9, 116.4}}}}});
    EXPECT_EQ(platform::MapServiceBackend::shared().scriptDrivingRoute(route), 1);
    drain();
    EXPECT_EQ(screen->routeMapView()->annotations().size(), 3u);  // start, the step, end
    EXPECT_EQ(screen->routeMapView()->overlays().size(), 1u);
    EXPECT_EQ(screen->endAnnotation()->title(), "西单店");
}

// The publish page asks the city of the current position when it opens; a place named afterwards near
// that position is its answer, and a place far from it is not.
TEST_F(WaitingMapAnswersTest, TheOpenPublishPageTakesThePlaceNamedAfterItOpened) {
    shell::wireScreenServices(*context_);
    VornLocationManager::sharedManager().setCurrentLocation(platform::Location{{30.2590, 120.1480}, 10, {}});
    auto publish = create<community::CircleLayout1PublishViewController>(community::kCirclePublishScreen);
    ASSERT_TRUE(publish);
    open(publish);
    drain();
    EXPECT_EQ(publish->address(), std::nullopt);

    platform::MapServiceBackend& service = platform::MapServiceBackend::shared();
    EXPECT_EQ(service.addPlace({39.9151, 116.4042}, {.city = "北京市"}), 0);
    EXPECT_EQ(service.addPlace({30.2590, 120.1480}, {.city = "杭州市"}), 1);
    drain();
    EXPECT_EQ(publish->address(), "杭州市");
}

}  // namespace
}  // namespace vorn::testing
