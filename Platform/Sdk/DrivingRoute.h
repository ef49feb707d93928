// A driving route as the map service answers it: plans from a start to an end, each a list of steps
// with their entrance, instruction and the points of the road.
#pragma once

#include <string>
#include <vector>

#include "Platform/Device/Location.h"

namespace vorn::platform {

struct PlanNode {
    std::string name;
    Coordinate pt;
};

struct RouteStep {
    Coordinate entrance;  // where the step begins
    std::string instruction;
    std::vector<Coordinate> points;
};

struct RoutePlan {
    Coordinate starting;
    Coordinate terminal;
    std::vector<RouteStep> steps;
};

struct DrivingRouteResult {
    std::vector<RoutePlan> routes;
};

}  // namespace vorn::platform
