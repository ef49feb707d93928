// The map service's side of the map SDK: the positions its user-location service finds, the places
// its reverse geocoder knows and the driving route its route search answers. The runtime and the tests
// feed it; the SDK objects ask it. What it cannot answer yet (no route scripted, no place known near a
// lookup) waits, as over a slow network, until it is fed; each question is announced as it is asked, so
// whoever feeds the service from outside (the console) can say what it waits for.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Device/Location.h"
#include "Platform/Sdk/DrivingRoute.h"

namespace vorn::platform {

class UserLocationService;

// Posted (no object) for every driving-route search: userInfo "from" and "to" (each "name", "latitude",
// "longitude"), and "waits" true while no answer is there for it, or "answer" ("route" or "none") when
// the answer kept for the next search answered it at once.
inline constexpr const char* kDrivingRouteAskedNotification = "VornDrivingRouteAskedNotification";
// Posted (no object) for a city lookup near no known place, which waits: userInfo "latitude", "longitude".
inline constexpr const char* kPlaceLookupWaitsNotification = "VornPlaceLookupWaitsNotification";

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

    // Hears the answer to a search or a lookup: the route or the place, or none when there is none.
    // Answers whether the asker still listens (its search was not given up), the answer then on its way.
    using RouteAnswer = std::function<bool(const std::optional<DrivingRouteResult>&)>;
    using PlaceAnswer = std::function<bool(const std::optional<AddressComponent>&)>;

    // A place the reverse geocoder knows from now on; the lookups waiting near it are answered with it.
    // Answers how many of them still listened.
    int addPlace(const Coordinate& coordinate, AddressComponent address);
    // The nearest known place within kPlaceRadiusMetres.
    std::optional<AddressComponent> placeNear(const Coordinate& coordinate) const;
    // A lookup near a known place is answered at once; one near none waits until a place near it is
    // added, or until the waiting lookups are told there is none.
    void lookUpPlace(const Coordinate& coordinate, PlaceAnswer answer);
    // Answers how many of the waiting lookups still listened.
    int findNoPlaceForWaitingLookups();

    // The answer to one driving search (none: it finds no route), as the service answers each search on
    // its own: the oldest search waiting for one that still listens takes it now (answers 1), else it is
    // kept for the next search (answers 0).
    int scriptDrivingRoute(std::optional<DrivingRouteResult> route);
    // Whether an answer is kept for the next search, and which.
    bool hasKeptRoute() const { return routeKept_; }
    const std::optional<DrivingRouteResult>& scriptedRoute() const { return route_; }
    // Keeps the request; answers it with the answer kept for it, or waits for the next one scripted.
    void searchDrivingRoute(const PlanNode& from, const PlanNode& to, RouteAnswer answer);
    struct RouteRequest {
        PlanNode from;
        PlanNode to;
    };
    const std::vector<RouteRequest>& routeRequests() const { return routeRequests_; }

    // Not authorised, no places, no route scripted, nothing waiting; running services stay attached.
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

    struct WaitingLookup {
        Coordinate coordinate;
        PlaceAnswer answer;
    };

    bool authorised_ = false;
    std::vector<Place> places_;
    std::vector<WaitingLookup> waitingLookups_;
    bool routeKept_ = false;
    std::optional<DrivingRouteResult> route_;
    std::vector<RouteAnswer> waitingRoutes_;
    std::vector<RouteRequest> routeRequests_;
    std::vector<UserLocationService*> services_;
};

}  // namespace vorn::platform
