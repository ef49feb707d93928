// The driving route the console scripts for the map service: a line through points "LAT,LNG", one step
// for each leg.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Sdk/DrivingRoute.h"

namespace vorn::runtime {

// None unless there are at least two points and each is "LAT,LNG" with a latitude from -90 to 90 and a
// longitude from -180 to 180.
std::optional<platform::DrivingRouteResult> routeThrough(const std::vector<std::string>& points);

}  // namespace vorn::runtime
