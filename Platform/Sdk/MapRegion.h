// Regions of the map SDK's map view: a centre and a span in degrees, and where a coordinate of a
// region falls in a view of a given size.
#pragma once

#include "Platform/Device/Location.h"
#include "Platform/UI/Geometry.h"

namespace vorn::platform {

struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
    friend bool operator==(const CoordinateSpan&, const CoordinateSpan&) = default;
};

struct CoordinateRegion {
    Coordinate center;
    CoordinateSpan span;
    friend bool operator==(const CoordinateRegion&, const CoordinateRegion&) = default;
};

// What a view of `size` shows when asked for `region`, as a map does: the same centre at one scale on
// both axes, the region's span widened on the axis it leaves room on, never closer than the map zooms.
// A view without area shows the region as asked.
CoordinateRegion regionThatFits(const CoordinateRegion& region, Size size);
// The point of `coordinate` in a view of `size` showing `region` (north up), fitted as above.
Point pointOfCoordinate(const Coordinate& coordinate, const CoordinateRegion& region, Size size);
// The coordinate shown at `point`; the inverse of pointOfCoordinate.
Coordinate coordinateOfPoint(Point point, const CoordinateRegion& region, Size size);

}  // namespace vorn::platform
