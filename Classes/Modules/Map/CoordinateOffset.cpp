// The published offset between WGS-84 and GCJ-02 coordinates (Krasovsky ellipsoid).
#include <cmath>
#include <numbers>

#include "Classes/Modules/Map/VornLocationManager.h"

namespace vorn {

namespace {

constexpr double kSemiMajorAxis = 6378245.0;
constexpr double kEccentricitySquared = 0.00669342162296594323;
constexpr double kPi = std::numbers::pi;

// A plain rectangle in degrees; a point exactly on an edge counts as inside and is shifted.
bool isOutsideOffsetRegion(const platform::Coordinate& coordinate) {
    return coordinate.longitude < 72.004 || coordinate.longitude > 137.8347 || coordinate.latitude < 0.8293 ||
           coordinate.latitude > 55.8271;
}

double sharedWave(double x) {
    return (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
}

// Takes degrees east of 105 and north of 35 and gives metres northwards. West of 105 x is
// negative, so the square root needs the absolute value to avoid a NaN.
double latitudeOffset(double x, double y) {
    double offset = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::abs(x));
    offset += sharedWave(x);
    offset += (20.0 * std::sin(y * kPi) + 40.0 * std::sin(y / 3.0 * kPi)) * 2.0 / 3.0;
    offset += (160.0 * std::sin(y / 12.0 * kPi) + 320.0 * std::sin(y * kPi / 30.0)) * 2.0 / 3.0;
    return offset;
}

double longitudeOffset(double x, double y) {
    double offset = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::abs(x));
    offset += sharedWave(x);
    offset += (20.0 * std::sin(x * kPi) + 40.0 * std::sin(x / 3.0 * kPi)) * 2.0 / 3.0;
    offset += (150.0 * std::sin(x / 12.0 * kPi) + 300.0 * std::sin(x / 30.0 * kPi)) * 2.0 / 3.0;
    return offset;
}

}  // namespace

// Expects WGS-84 input: nothing marks a converted point, so a second pass would shift it again. At
// latitude 35, longitude 105, x and y are 0 and the sines vanish, leaving -100 and 300 metres, or
// about -0.0009 and +0.0033 degrees.
platform::Coordinate VornLocationManager::transformFromWGSToGCJ(const platform::Coordinate& coordinate) {
    if (isOutsideOffsetRegion(coordinate)) {
        return coordinate;
    }
    const double x = coordinate.longitude - 105.0;
    const double y = coordinate.latitude - 35.0;
    const double radianLatitude = coordinate.latitude / 180.0 * kPi;
    const double magic = 1 - kEccentricitySquared * std::pow(std::sin(radianLatitude), 2);
    const double sqrtMagic = std::sqrt(magic);
    // Metres become degrees through the ellipsoid's north-south radius of curvature at this
    // latitude.
    const double latitudeDelta = (latitudeOffset(x, y) * 180.0) /
                                 ((kSemiMajorAxis * (1 - kEccentricitySquared)) / (magic * sqrtMagic) * kPi);
    // The east-west circle shrinks with the cosine of the latitude, so the same metres make more
    // degrees further north.
    const double longitudeDelta =
        (longitudeOffset(x, y) * 180.0) / (kSemiMajorAxis / sqrtMagic * std::cos(radianLatitude) * kPi);
    return {coordinate.latitude + latitudeDelta, coordinate.longitude + longitudeDelta};
}

}  // namespace vorn
