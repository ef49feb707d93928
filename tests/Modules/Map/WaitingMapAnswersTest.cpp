// The map service's answers reach the page on screen: a route search or a city lookup made before the
// service had an answer waits for it, says so as it is made, and the open page shows it once it comes.
// One route answers one search: a later search at another branch waits for its own.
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
    void SetUp() override {
        MapScreenTest::SetUp();
        for (const char* name :
             {platform::kDrivingRouteAskedNotification, platform::kPlaceLookupWaitsNotification}) {
            observations_.observe(
                name, [this](const platform::Notification& asked) { asked_.push_back(asked.userInfo); });
        }
    }
    void TearDown() override {
        VornLocationManager::sharedManager().setCurrentLocation(std::nullopt);
        MapScreenTest::TearDown();
    }

    std::shared_ptr<VornNativeMapNavigationViewController> openRouteTo(const platform::Coordinate& end,
                                                                       const std::string& address) {
        auto screen = create<VornNativeMapNavigationViewController>("VornNativeMapNavigationViewController");
        screen->setEndLatitude(end.latitude);
        screen->setEndLongitude(end.longitude);
        screen->setDataInfo({{"branchName", address}, {"address", address}});
        open(screen);
        drain();
        return screen;
    }

    platform::NotificationObservations observations_;
    std::vector<Dictionary> asked_;  // what the map service announced, in order
};

// A route answered on one branch's page is not drawn again on the next branch's: the second search
// waits for a route of its own, and says so with its ends.
TEST_F(WaitingMapAnswersTest, ARouteAnswersOneSearchAndTheNextWaitsForItsOwn) {
    storePosition(30.259, 120.148);
    platform::MapServiceBackend& service = platform::MapServiceBackend::shared();
    ASSERT_EQ(service.scriptDrivingRoute(
                  platform::DrivingRouteResult{{{{30.259, 120.148}, {30.2336, 120.1208}, {}}}}),
              0);

    const auto first = openRouteTo({30.2336, 120.1208}, "龙井路 8 号");
    EXPECT_EQ(first->routeMapView()->annotations().size(), 1u);  // its end pin: the route came
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(platform::stringForKey(asked_[0], "answer"), "route");

    const auto second = openRouteTo({30.2741, 120.1551}, "湖滨路 2 号");
    EXPECT_TRUE(second->routeMapView()->annotations().empty());
    EXPECT_FALSE(service.hasKeptRoute());
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_TRUE(platform::boolForKey(asked_[1], "waits"));
    const Dictionary& to = platform::valueForKey(asked_[1], "to");
    EXPECT_EQ(platform::stringForKey(to, "name"), "湖滨路 2 号");
    EXPECT_EQ(platform::doubleForKey(to, "latitude"), 30.2741);
    EXPECT_EQ(platform::doubleForKey(platform::valueForKey(asked_[1], "from"), "latitude"),
              static_cast<float>(30.259));
}

// Before any position is known the page shows the branch's surroundings, not the sea at 0, 0.
TEST_F(WaitingMapAnswersTest, WithoutALocationTheRoutePageShowsTheBranch) {
    const auto screen = openRouteTo({30.2336, 120.1208}, "龙井路 8 号");
    EXPECT_EQ(screen->routeMapView()->centerCoordinate(), (platform::Coordinate{30.2336, 120.1208}));

    VornLocationManager::sharedManager().setCurrentLocation(platform::Location{{30.259, 120.148}, 10, {}});
    const auto located = openRouteTo({30.2336, 120.1208}, "龙井路 8 号");
    EXPECT_EQ(located->routeMapView()->centerCoordinate(), (platform::Coordinate{30.259, 120.148}));
}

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
    ASSERT_EQ(asked_.size(), 1u);  // the lookup said it waits, and where
    EXPECT_EQ(platform::doubleForKey(asked_[0], "latitude"), 30.2590);
    EXPECT_EQ(platform::doubleForKey(asked_[0], "longitude"), 120.1480);

    platform::MapServiceBackend& service = platform::MapServiceBackend::shared();
    EXPECT_EQ(service.addPlace({39.9151, 116.4042}, {.city = "北京市"}), 0);
    EXPECT_EQ(service.addPlace({30.2590, 120.1480}, {.city = "杭州市"}), 1);
    drain();
    EXPECT_EQ(publish->address(), "杭州市");
}

}  // namespace
}  // namespace vorn::testing
