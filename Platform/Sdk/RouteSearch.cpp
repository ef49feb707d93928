/*
 * Passes a driving search to the map service and brings the answer back to the delegate on the
 * main run loop. Callbacks hold the shared link weakly, so an answer can outlast the search
 * without reaching it.
 */
#include "Platform/Sdk/RouteSearch.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Sdk/MapServiceBackend.h"

namespace vorn::platform {

RouteSearch::RouteSearch() : link_(std::make_shared<Link>()) {
    link_->search = this;
}

RouteSearch::~RouteSearch() {
    link_->search = nullptr;
    link_->delegate = nullptr;
}

void RouteSearch::setDelegate(RouteSearchDelegate* delegate) {
    link_->delegate = delegate;
}

bool RouteSearch::drivingSearch(const PlanNode& from, const PlanNode& to) {
    MapServiceBackend& service = MapServiceBackend::shared();
    if (!service.isAuthorised()) {
        return false;
    }
    service.searchDrivingRoute(
        from, to, [link = std::weak_ptr<Link>(link_)](const std::optional<DrivingRouteResult>& route) {
            // Answering false tells the service that this asker has gone, so a scripted route can
            // go to another waiting search.
            if (!isListening(link.lock())) {
                return false;
            }
            const SearchErrorCode error = route ? SearchErrorCode::NoError : SearchErrorCode::ResultNotFound;
            // Posted because the service may answer before drivingSearch returns. The link is
            // checked again on arrival, as the search or its delegate may have gone meanwhile.
            RunLoop::main().post([link, result = route.value_or(DrivingRouteResult{}), error] {
                if (const auto alive = link.lock(); isListening(alive)) {
                    alive->delegate->onGetDrivingRouteResult(*alive->search, result, error);
                }
            });
            return true;
        });
    return true;
}

}  // namespace vorn::platform
