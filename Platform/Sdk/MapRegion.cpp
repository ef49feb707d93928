#include "Platform/Sdk/MapRegion.h"

#include <algorithm>

namespace vorn::platform {
namespace {

// How close the map zooms at most: a region of no span (a route that starts where it ends) shows the
// streets around its centre, not a point blown up without end.
constexpr double kClosestDegreesPerPoint = 0.000005;

// Degrees a point of the view stands for, the same on both axes: the larger of what the region's
// latitude span needs of the view's height and its longitude span of the view's width, so the whole
// region shows and the other axis shows more than was asked.
double degreesPerPoint(const CoordinateRegion& region, Size size) {
    const double latitude = std::max(region.span.latitudeDelta, 0.0) / size.height;
    const double longitude = std::max(region.span.longitudeDelta, 0.0) / size.width;
    return std::max({latitude, longitude, kClosestDegreesPerPoint});
}

bool hasArea(Size size) {
    return size.width > 0 && size.height > 0;
}

}  // namespace

CoordinateRegion regionThatFits(const CoordinateRegion& region, Size size) {
    if (!hasArea(size)) {
        return region;
    }
    const double scale = degreesPerPoint(region, size);
    return {region.center, {scale * size.height, scale * size.width}};
}

Point pointOfCoordinate(const Coordinate& coordinate, const CoordinateRegion& region, Size size) {
    if (!hasArea(size)) {
        return {size.width / 2, size.height / 2};
    }
    const double scale = degreesPerPoint(region, size);
    return {size.width / 2 + (coordinate.longitude - region.center.longitude) / scale,
            size.height / 2 + (region.center.latitude - coordinate.latitude) / scale};
}

Coordinate coordinateOfPoint(Point point, const CoordinateRegion& region, Size size) {
    if (!hasArea(size)) {
        return region.center;
    }
    const double scale = degreesPerPoint(region, size);
    return {region.center.latitude - (point.y - size.height / 2) * scale,
            region.center.longitude + (point.x - size.width / 2) * scale};
}

}  // namespace vorn::platform
