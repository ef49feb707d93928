// The map service's side of the map SDK: the positions its user-location service finds, the places
// its reverse geocoder knows and the driving route its route search answers. The runtime and the tests
// feed it; the SDK objects read from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Device/Location.h"
#include "Platform/Sdk/DrivingRoute.h"

namespace vorn::platform {

class UserLocationService;

struct AddressComponent {
    std::optional<std::string> streetNumber;
    std::optional<std::string> streetName;
    std::optional<std::string> district;
    std::optional<std::string> city;
    std::optional<std::string> province;
};

class MapServiceBackend {
  public:
    // A place further than this from every known place is not found.
    static constexpr double kPlaceRadiusMetres = 50000;

    static MapServiceBackend& shared();

    // Whether an engine was started with a valid access key; until then no user location is found and
    // the geocoder refuses requests.
    bool isAuthorised() const { return authorised_; }
    void setAuthorised(bool authorised) { authorised_ = authorised; }

    // A position the service found: every running user-location service reports it once authorised.
    void deliverUserLocation(const Location& location);
    void failUserLocation(const std::string& description);

    void addPlace(const Coordinate& coordinate, AddressComponent address);
    // The nearest known place within kPlaceRadiusMetres.
    std::optional<AddressComponent> placeNear(const Coordinate& coordinate) const;

    // The route every driving search answers from now on; none: searches find no route.
    void scriptDrivingRoute(std::optional<DrivingRouteResult> route) { route_ = std::move(route); }
    // Answers a search between the two nodes and keeps the request.
    std::optional<DrivingRouteResult> drivingRoute(const PlanNode& from, const PlanNode& to);
    struct RouteRequest {
        PlanNode from;
        PlanNode to;
    };
    const std::vector<RouteRequest>& routeRequests() const { return routeRequests_; }

    // Not authorised, no places, no route; running services stay attached.
    void reset();

  private:
    friend class UserLocationService;
    struct Place {
        Coordinate coordinate;
        AddressComponent address;
    };

    void attach(UserLocationService* service);
    void detach(UserLocationService* service);
    template <typename Action>
    void forEachService(Action action);

    bool authorised_ = false;
    std::vector<Place> places_;
    std::optional<DrivingRouteResult> route_;
    std::vector<RouteRequest> routeRequests_;
    std::vector<UserLocationService*> services_;
};

}  // namespace vorn::platform
