// A position as the device's location sources report it.
#pragma once

#include <chrono>

namespace vorn::platform {

struct Coordinate {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const Coordinate&, const Coordinate&) = default;
};

struct Location {
    Coordinate coordinate;
    double horizontalAccuracy = 0;  // metres; negative when the position is not valid
    std::chrono::system_clock::time_point timestamp;
};

// Great-circle distance in metres.
double distanceBetween(const Coordinate& from, const Coordinate& to);

}  // namespace vorn::platform
