#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Sdk/GeoCodeSearch.h"
#include "Platform/Sdk/MapServiceBackend.h"
#include "Platform/Sdk/RouteSearch.h"
#include "apps/vornia/Runtime/Console.h"

namespace vorn::runtime {
namespace {

class RouteConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::MapServiceBackend::shared().reset(); }
    void TearDown() override { platform::MapServiceBackend::shared().reset(); }

    std::string run(std::string_view line) {
        out_.str("");
        console_.execute(line);
        return out_.str();
    }
    // What the console has to tell of what happened since the last command.
    std::string told() {
        out_.str("");
        console_.reportEvents();
        return out_.str();
    }
    // Runs what the searches posted to the main run loop.
    static void drain() {
        while (platform::RunLoop::main().runOnce()) {
        }
    }
    static const std::optional<platform::DrivingRouteResult>& answered() {
        return platform::MapServiceBackend::shared().scriptedRoute();
    }

    std::ostringstream out_;
    Console console_{out_};
};

TEST_F(RouteConsoleTest, TheScriptedRouteRunsThroughItsPointsOneLegAStep) {
    EXPECT_EQ(run("route 30.25,120.16 30.24,120.14 30.2336,120.1208"),
              "route of 3 points, kept for the next search\n");
    const auto route = answered();
    ASSERT_TRUE(route);
    ASSERT_EQ(route->routes.size(), 1u);
    const platform::RoutePlan& plan = route->routes[0];
    EXPECT_EQ(plan.starting, (platform::Coordinate{30.25, 120.16}));
    EXPECT_EQ(plan.terminal, (platform::Coordinate{30.2336, 120.1208}));
    ASSERT_EQ(plan.steps.size(), 2u);
    EXPECT_EQ(plan.steps[1].entrance, (platform::Coordinate{30.24, 120.14}));
    EXPECT_EQ(plan.steps[1].instruction, "路段 2");
    EXPECT_EQ(plan.steps[1].points.size(), 2u);

    EXPECT_EQ(run("route none"), "no route, kept for the next search\n");
    EXPECT_FALSE(answered());
}

TEST_F(RouteConsoleTest, BadPointsGetAClearErrorAndChangeNothing) {
    run("route 1,2 3,4");
    for (const char* line :
         {"route", "route 30,120", "route 30,120 91,0", "route 30;120 31,121", "route a,b c,d"}) {
        EXPECT_EQ(run(line), "error: route needs two or more points LAT,LNG (or none)\n") << line;
    }
    EXPECT_TRUE(answered());
    for (const char* line : {"place 30 120", "place 91 0 杭州市", "place a b 杭州市", "place none x"}) {
        EXPECT_EQ(
            run(line),
            "error: place needs a latitude (-90 to 90), a longitude (-180 to 180) and a city (or none)\n")
            << line;
    }
}

// Records what the map searches of the page on screen hear.
class Asker final : public platform::RouteSearchDelegate, public platform::GeoCodeSearchDelegate {
  public:
    void onGetDrivingRouteResult(platform::RouteSearch& /*search*/,
                                 const platform::DrivingRouteResult& result,
                                 platform::SearchErrorCode /*error*/) override {
        routes.push_back(result.routes.size());
    }
    void onGetReverseGeoCodeResult(platform::GeoCodeSearch& /*search*/,
                                   const platform::ReverseGeoCodeResult& result,
                                   platform::SearchErrorCode /*error*/) override {
        cities.push_back(result.addressDetail.city.value_or("-"));
    }
    std::vector<std::size_t> routes;
    std::vector<std::string> cities;
};

// A search made before the console named a route waits for it: `route` answers it during the command
// (the page on screen shows the route) and says so; a search given up is not counted.
TEST_F(RouteConsoleTest, ARouteGoesToTheSearchWaitingForIt) {
    platform::MapServiceBackend::shared().setAuthorised(true);
    Asker asker;
    platform::RouteSearch waiting;
    waiting.setDelegate(&asker);
    ASSERT_TRUE(waiting.drivingSearch({"me", {30.25, 120.16}}, {"shop", {30.2336, 120.1208}}));
    {
        platform::RouteSearch givenUp;
        givenUp.setDelegate(&asker);
        ASSERT_TRUE(givenUp.drivingSearch({"me", {30.25, 120.16}}, {"shop", {30.2336, 120.1208}}));
    }
    drain();
    EXPECT_TRUE(asker.routes.empty());
    EXPECT_NE(told(), "");  // each search said it waits

    EXPECT_EQ(run("route 30.25,120.16 30.2336,120.1208"),
              "route of 2 points, answering the waiting search\n");
    EXPECT_EQ(asker.routes, std::vector<std::size_t>{1});
    EXPECT_EQ(run("route none"), "no route, kept for the next search\n");
    ASSERT_TRUE(waiting.drivingSearch({"me", {30.25, 120.16}}, {"shop", {30.2336, 120.1208}}));
    drain();
    EXPECT_EQ(asker.routes, (std::vector<std::size_t>{1, 0}));
}

// Each search says, as it is made, where it goes and what answers it; a route answers one search, so the
// next one, at another branch, waits for its own instead of drawing the last one again.
TEST_F(RouteConsoleTest, EachSearchSaysWhatItWaitsForAndARouteAnswersOne) {
    platform::MapServiceBackend::shared().setAuthorised(true);
    Asker asker;
    EXPECT_EQ(run("route 30.25,120.16 30.2336,120.1208"), "route of 2 points, kept for the next search\n");
    platform::RouteSearch first;
    first.setDelegate(&asker);
    ASSERT_TRUE(first.drivingSearch({"我的位置", {30.25, 120.16}}, {"龙井路 8 号", {30.2336, 120.1208}}));
    EXPECT_EQ(told(),
              "asked the map service for a driving route from 我的位置 at 30.25,120.16 to 龙井路 8 号 at "
              "30.2336,120.1208: the route kept for the next search answers it\n");

    platform::RouteSearch second;
    second.setDelegate(&asker);
    ASSERT_TRUE(second.drivingSearch({"我的位置", {30.25, 120.16}}, {"湖滨路 2 号", {30.2741, 120.1551}}));
    EXPECT_EQ(told(),
              "asked the map service for a driving route from 我的位置 at 30.25,120.16 to 湖滨路 2 号 at "
              "30.2741,120.1551 (it waits for route LAT,LNG LAT,LNG ...|none)\n");
    drain();
    EXPECT_EQ(asker.routes, std::vector<std::size_t>{1});
    EXPECT_EQ(run("route none"), "no route, answering the waiting search\n");
    EXPECT_EQ(asker.routes, (std::vector<std::size_t>{1, 0}));

    platform::GeoCodeSearch lookup;
    lookup.setDelegate(&asker);
    ASSERT_TRUE(lookup.reverseGeoCode({30.259, 120.148}));
    EXPECT_EQ(
        told(),
        "asked the map service for the city at 30.259 120.148 (it waits for place LAT LNG CITY|none)\n");
}

// A lookup near no known place waits: `place` near it answers it during the command, one far from it
// leaves it waiting, and `place none` tells the waiting lookups that there is none.
TEST_F(RouteConsoleTest, APlaceGoesToTheLookupWaitingNearIt) {
    platform::MapServiceBackend::shared().setAuthorised(true);
    Asker asker;
    platform::GeoCodeSearch hangzhou;
    hangzhou.setDelegate(&asker);
    platform::GeoCodeSearch sydney;
    sydney.setDelegate(&asker);
    ASSERT_TRUE(hangzhou.reverseGeoCode({30.259, 120.148}));
    ASSERT_TRUE(sydney.reverseGeoCode({-33.86, 151.21}));
    drain();
    EXPECT_TRUE(asker.cities.empty());
    EXPECT_NE(told(), "");  // each lookup said it waits

    EXPECT_EQ(run("place 39.9151 116.4042 北京市"), "place 北京市 known\n");
    EXPECT_EQ(run("place 30.2590 120.1480 杭州市"), "place 杭州市 known, answering the waiting lookup\n");
    EXPECT_EQ(asker.cities, std::vector<std::string>{"杭州市"});
    EXPECT_EQ(run("place none"), "no place for the waiting lookup\n");
    EXPECT_EQ(asker.cities, (std::vector<std::string>{"杭州市", "-"}));
    EXPECT_EQ(run("place none"), "no lookup is waiting\n");

    ASSERT_TRUE(hangzhou.reverseGeoCode({30.26, 120.15}));  // near a known place: answered at once
    drain();
    EXPECT_EQ(asker.cities.back(), "杭州市");
}

}  // namespace
}  // namespace vorn::runtime
