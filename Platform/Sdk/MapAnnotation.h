// What the map SDK's map view puts on the map: annotations (a place with a title) and overlays (a
// line of points). The application derives its own annotation records from these.
#pragma once

#include <string>
#include <vector>

#include "Platform/Device/Location.h"

namespace vorn::platform {

class MapAnnotation {
  public:
    virtual ~MapAnnotation() = default;
    virtual Coordinate coordinate() const = 0;
    virtual std::string title() const { return {}; }
    virtual std::string subtitle() const { return {}; }
};

// A plain annotation whose coordinate, title and subtitle can be set.
class PointAnnotation : public MapAnnotation {
  public:
    Coordinate coordinate() const override { return coordinate_; }
    void setCoordinate(const Coordinate& coordinate) { coordinate_ = coordinate; }
    std::string title() const override { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    std::string subtitle() const override { return subtitle_; }
    void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

  private:
    Coordinate coordinate_;
    std::string title_;
    std::string subtitle_;
};

class MapOverlay {
  public:
    virtual ~MapOverlay() = default;
};

// A line through its points, in order.
class Polyline final : public MapOverlay {
  public:
    explicit Polyline(std::vector<Coordinate> points) : points_(std::move(points)) {}
    const std::vector<Coordinate>& points() const { return points_; }

  private:
    std::vector<Coordinate> points_;
};

}  // namespace vorn::platform
