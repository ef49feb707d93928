/*
 * Computes the distance between two coordinates with the haversine formula on a spherical Earth.
 */
#include "Platform/Device/Location.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorn::platform {

namespace {

constexpr double kEarthRadiusMetres = 6371000.0;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

double distanceBetween(const Coordinate& from, const Coordinate& to) {
    const double latitudeDelta = radians(to.latitude - from.latitude);
    const double longitudeDelta = radians(to.longitude - from.longitude);
    // Longitudes 179.5 and -179.5 differ by 359 degrees here, yet the squared sine of half that
    // equals the one for 1 degree.
    const double haversine = std::pow(std::sin(latitudeDelta / 2), 2) +
                             std::cos(radians(from.latitude)) * std::cos(radians(to.latitude)) *
                                 std::pow(std::sin(longitudeDelta / 2), 2);
    // Rounding can lift the root just above 1, where asin would give NaN.
    return 2 * kEarthRadiusMetres * std::asin(std::min(1.0, std::sqrt(haversine)));
}

}  // namespace vorn::platform
