#include "Platform/Device/LocationServices.h"

#include <algorithm>

#include "Platform/Foundation/NoDestructor.h"

namespace vorn::platform {

LocationServices& LocationServices::shared() {
    static NoDestructor<LocationServices> device;
    return device.get();
}

void LocationServices::setAuthorizationStatus(AuthorizationStatus status) {
    if (status == status_) {
        return;
    }
    status_ = status;
    forEachManager([status](LocationManager& manager) { manager.receiveAuthorization(status); });
}

void LocationServices::deliver(const Location& location) {
    if (!enabled_ || !isAuthorized(status_)) {
        return;
    }
    forEachManager([&location](LocationManager& manager) { manager.receive(location); });
}

void LocationServices::fail(const LocationError& error) {
    forEachManager([&error](LocationManager& manager) { manager.receiveFailure(error); });
}

void LocationServices::reset() {
    enabled_ = true;
    status_ = AuthorizationStatus::NotDetermined;
    authorizationRequests_ = 0;
}

void LocationServices::attach(LocationManager* manager) {
    managers_.push_back(manager);
}

void LocationServices::detach(LocationManager* manager) {
    std::erase(managers_, manager);
}

template <typename Action>
void LocationServices::forEachManager(Action action) {
    // A delegate may create or destroy managers while it is told: walk a copy and skip the gone ones.
    const std::vector<LocationManager*> snapshot = managers_;
    for (LocationManager* manager : snapshot) {
        if (std::ranges::find(managers_, manager) != managers_.end()) {
            action(*manager);
        }
    }
}

}  // namespace vorn::platform
