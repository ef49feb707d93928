#include "Platform/Sdk/MapRegion.h"

namespace vorn::platform {

Point pointOfCoordinate(const Coordinate& coordinate, const CoordinateRegion& region, Size size) {
    const CoordinateSpan& span = region.span;
    const double x = span.longitudeDelta > 0
                         ? (coordinate.longitude - region.center.longitude) / span.longitudeDelta * size.width
                         : 0;
    const double y = span.latitudeDelta > 0
                         ? (region.center.latitude - coordinate.latitude) / span.latitudeDelta * size.height
                         : 0;
    return {size.width / 2 + x, size.height / 2 + y};
}

Coordinate coordinateOfPoint(Point point, const CoordinateRegion& region, Size size) {
    const CoordinateSpan& span = region.span;
    const double dx = size.width > 0 ? (point.x - size.width / 2) / size.width : 0;
    const double dy = size.height > 0 ? (point.y - size.height / 2) / size.height : 0;
    return {region.center.latitude - dy * span.latitudeDelta,
            region.center.longitude + dx * span.longitudeDelta};
}

}  // namespace vorn::platform
