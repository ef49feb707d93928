// The map SDK's driving-route search: one request at a time between two plan nodes, answered later on
// the main run loop with the route the map service's backend holds for it (or, while it holds none yet,
// once it does).
#pragma once

#include <memory>

#include "Platform/Sdk/DrivingRoute.h"
#include "Platform/Sdk/GeoCodeSearch.h"

namespace vorn::platform {

class RouteSearch;

class RouteSearchDelegate {
  public:
    virtual ~RouteSearchDelegate() = default;
    virtual void onGetDrivingRouteResult(RouteSearch& search, const DrivingRouteResult& result,
                                         SearchErrorCode error) = 0;
};

class RouteSearch {
  public:
    RouteSearch();
    // A result still on its way is dropped.
    ~RouteSearch();
    RouteSearch(const RouteSearch&) = delete;
    RouteSearch& operator=(const RouteSearch&) = delete;

    // Not retained.
    void setDelegate(RouteSearchDelegate* delegate);
    // Answers whether the request was accepted: it is refused until a map engine started with a valid
    // key. An accepted request answers the delegate later, on the main run loop: the backend's route, or
    // ResultNotFound without routes; before the backend has a route the request waits for one.
    bool drivingSearch(const PlanNode& from, const PlanNode& to);

  private:
    struct Link {
        RouteSearch* search = nullptr;
        RouteSearchDelegate* delegate = nullptr;
    };
    static bool isListening(const std::shared_ptr<Link>& link) {
        return link && link->search != nullptr && link->delegate != nullptr;
    }
    std::shared_ptr<Link> link_;
};

}  // namespace vorn::platform
