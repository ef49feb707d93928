#include <gtest/gtest.h>

#include <sstream>

#include "Platform/Sdk/MapServiceBackend.h"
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
    static std::optional<platform::DrivingRouteResult> answered() {
        return platform::MapServiceBackend::shared().drivingRoute({}, {});
    }

    std::ostringstream out_;
    Console console_{out_};
};

TEST_F(RouteConsoleTest, TheScriptedRouteRunsThroughItsPointsOneLegAStep) {
    EXPECT_EQ(run("route 30.25,120.16 30.24,120.14 30.2336,120.1208"), "route of 3 points\n");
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

    EXPECT_EQ(run("route none"), "no route\n");
    EXPECT_FALSE(answered());
}

TEST_F(RouteConsoleTest, BadPointsGetAClearErrorAndChangeNothing) {
    run("route 1,2 3,4");
    for (const char* line :
         {"route", "route 30,120", "route 30,120 91,0", "route 30;120 31,121", "route a,b c,d"}) {
        EXPECT_EQ(run(line), "error: route needs two or more points LAT,LNG (or none)\n") << line;
    }
    EXPECT_TRUE(answered());
}

}  // namespace
}  // namespace vorn::runtime
