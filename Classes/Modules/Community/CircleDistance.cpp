#include "Classes/Modules/Community/CircleDistance.h"

#include <algorithm>
#include <cmath>

#include "Classes/Screens/ScreenAlerts.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::community {
namespace {

// The constants of the server's own distance rule, kept as they are so both sides agree to the metre.
constexpr double kPi = 3.1415926;
constexpr double kHalfPi = 1.5707963;
constexpr double kTwoPi = 6.2831852;
constexpr double kRadius = 6378137;
constexpr double kTwiceRadiusSquared = 81361263181538;
constexpr std::int64_t kMetresShown = 1000;

struct Point {
    double x;
    double y;
    double z;
};

// Polar angle from the north pole, and a western longitude taken round the full circle.
Point onSphere(double latitude, double longitude) {
    const double theta = kHalfPi - latitude * kPi / 180;
    double lambda = longitude * kPi / 180;
    if (lambda < 0) {
        lambda = kTwoPi - std::fabs(lambda);
    }
    return {kRadius * std::cos(lambda) * std::sin(theta), kRadius * std::sin(lambda) * std::sin(theta),
            kRadius * std::cos(theta)};
}

}  // namespace

std::int64_t circleDistanceMetres(const platform::Coordinate& device, float recordLatitude,
                                  float recordLongitude) {
    if (device.latitude == 0 || device.longitude == 0 || recordLatitude == 0 || recordLongitude == 0) {
        return 0;
    }
    const Point from = onSphere(device.latitude, device.longitude);
    const Point to = onSphere(recordLatitude, recordLongitude);
    const double chordSquared =
        std::pow(from.x - to.x, 2) + std::pow(from.y - to.y, 2) + std::pow(from.z - to.z, 2);
    // Rounding can take the cosine a hair beyond 1 for two equal points: the arc is then 0, never NaN.
    const double cosine = std::clamp((kTwiceRadiusSquared - chordSquared) / kTwiceRadiusSquared, -1.0, 1.0);
    return static_cast<std::int64_t>(std::acos(cosine) * kRadius);
}

std::string circleDistanceText(std::int64_t metres) {
    if (metres <= kMetresShown) {
        return platform::format("%.0f%@", static_cast<double>(metres),
                                screens::languageText("CIRCLE_LIST_M_STRING"));
    }
    const float kilometres = static_cast<float>(metres) / 1000.0F;
    return platform::format("%.0f%@", static_cast<double>(kilometres),
                            screens::languageText("CIRCLE_LIST_KM_STRING"));
}

}  // namespace vorn::community
