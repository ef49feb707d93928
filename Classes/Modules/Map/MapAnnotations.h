// The application's annotation records: the places it puts on the map service's map.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/Sdk/MapAnnotation.h"

namespace vorn {

// A place of one of the application's lists: a branch, the company, or the user.
class VornAnnotation final : public platform::MapAnnotation {
  public:
    VornAnnotation(const platform::Coordinate& coordinate, std::string title, std::int64_t index,
                   std::string annotationId)
        : VornAnnotation(coordinate, std::move(title), {}, index, std::move(annotationId), false) {}
    VornAnnotation(const platform::Coordinate& coordinate, std::string title, std::string subtitle,
                   std::int64_t index, std::string annotationId, bool isUserLocation = false)
        : coordinate_(coordinate),
          title_(std::move(title)),
          subtitle_(std::move(subtitle)),
          index_(index),
          annotationId_(std::move(annotationId)),
          isUserLocation_(isUserLocation) {}

    platform::Coordinate coordinate() const override { return coordinate_; }
    void setCoordinate(const platform::Coordinate& coordinate) { coordinate_ = coordinate; }
    std::string title() const override { return title_; }
    std::string subtitle() const override { return subtitle_; }
    std::int64_t index() const { return index_; }
    void setIndex(std::int64_t index) { index_ = index; }
    const std::string& annotationId() const { return annotationId_; }
    bool isUserLocation() const { return isUserLocation_; }

  private:
    platform::Coordinate coordinate_;
    std::string title_;
    std::string subtitle_;
    std::int64_t index_;
    std::string annotationId_;
    bool isUserLocation_;
};

// A node of a route: its type decides its look on the route screen.
class RouteNodeAnnotation : public platform::PointAnnotation {
  public:
    enum Type : std::int32_t { kStart = 0, kEnd = 1, kBus = 2, kRail = 3, kRouteStep = 4 };

    std::int32_t type() const { return type_; }
    void setType(std::int32_t type) { type_ = type; }
    // A direction; nothing sets it.
    std::int32_t degree() const { return degree_; }
    void setDegree(std::int32_t degree) { degree_ = degree; }

  private:
    std::int32_t type_ = kStart;
    std::int32_t degree_ = 0;
};

// The route screen's nodes.
class RouteAnnotation2 final : public RouteNodeAnnotation {};
// The same record under the name the map screens also know it by; nothing makes one yet.
class VornRouteAnnotation final : public RouteNodeAnnotation {};

// The anchor of a callout bubble over a selected place.
class CalloutMapAnnotation final : public platform::MapAnnotation {
  public:
    CalloutMapAnnotation(double latitude, double longitude, platform::Dictionary dataInfo)
        : latitude_(latitude), longitude_(longitude), dataInfo_(std::move(dataInfo)) {}

    platform::Coordinate coordinate() const override { return {latitude_, longitude_}; }
    double latitude() const { return latitude_; }
    double longitude() const { return longitude_; }
    std::int64_t index() const { return index_; }
    void setIndex(std::int64_t index) { index_ = index; }
    const platform::Dictionary& dataInfo() const { return dataInfo_; }
    void setDataInfo(platform::Dictionary dataInfo) { dataInfo_ = std::move(dataInfo); }
    bool isCustomPoint() const { return isCustomPoint_; }
    void setIsCustomPoint(bool custom) { isCustomPoint_ = custom; }

  private:
    double latitude_;
    double longitude_;
    std::int64_t index_ = 0;
    platform::Dictionary dataInfo_;
    bool isCustomPoint_ = false;
};

}  // namespace vorn
