// The driving route the console scripts for the map service: a line through points "LAT,LNG", one step
// for each leg; and how the console names the searches and lookups a scripted answer reached.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Sdk/DrivingRoute.h"

namespace vorn::runtime {

// "the waiting search", "the 2 waiting lookups": what the map service's answer reached.
std::string waitingOnes(int count, std::string_view what);

// A position as the console's commands take it: "30.259,120.148" (route), "30.259 120.148" (place), to
// the metre.
std::string pointText(const platform::Coordinate& point, std::string_view between = ",");

// None unless there are at least two points and each is "LAT,LNG" with a latitude from -90 to 90 and a
// longitude from -180 to 180.
std::optional<platform::DrivingRouteResult> routeThrough(const std::vector<std::string>& points);

}  // namespace vorn::runtime
