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
    std::optional<DrivingRouteResult> route = service.drivingRoute(from, to);
    const SearchErrorCode error = route ? SearchErrorCode::NoError : SearchErrorCode::ResultNotFound;
    RunLoop::main().post(
        [link = std::weak_ptr<Link>(link_), result = std::move(route).value_or(DrivingRouteResult{}), error] {
            const auto alive = link.lock();
            if (alive && alive->search != nullptr && alive->delegate != nullptr) {
                alive->delegate->onGetDrivingRouteResult(*alive->search, result, error);
            }
        });
    return true;
}

}  // namespace vorn::platform
