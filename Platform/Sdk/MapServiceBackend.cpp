#include "Platform/Sdk/MapServiceBackend.h"

#include <algorithm>

#include "Platform/Foundation/NoDestructor.h"
#include "Platform/Sdk/UserLocationService.h"

namespace vorn::platform {

MapServiceBackend& MapServiceBackend::shared() {
    static NoDestructor<MapServiceBackend> service;
    return service.get();
}

void MapServiceBackend::deliverUserLocation(const Location& location) {
    if (!authorised_) {
        return;
    }
    forEachService([&location](UserLocationService& service) { service.receive(location); });
}

void MapServiceBackend::failUserLocation(const std::string& description) {
    forEachService([&description](UserLocationService& service) { service.receiveFailure(description); });
}

void MapServiceBackend::addPlace(const Coordinate& coordinate, AddressComponent address) {
    places_.push_back({coordinate, std::move(address)});
}

std::optional<AddressComponent> MapServiceBackend::placeNear(const Coordinate& coordinate) const {
    const Place* nearest = nullptr;
    double nearestDistance = kPlaceRadiusMetres;
    for (const Place& place : places_) {
        const double distance = distanceBetween(coordinate, place.coordinate);
        if (distance <= nearestDistance) {
            nearest = &place;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr) {
        return std::nullopt;
    }
    return nearest->address;
}

std::optional<DrivingRouteResult> MapServiceBackend::drivingRoute(const PlanNode& from, const PlanNode& to) {
    routeRequests_.push_back({from, to});
    return route_;
}

void MapServiceBackend::reset() {
    authorised_ = false;
    places_.clear();
    route_.reset();
    routeRequests_.clear();
}

void MapServiceBackend::attach(UserLocationService* service) {
    services_.push_back(service);
}

void MapServiceBackend::detach(UserLocationService* service) {
    std::erase(services_, service);
}

template <typename Action>
void MapServiceBackend::forEachService(Action action) {
    // A delegate may start or end services while it is told: walk a copy and skip the gone ones.
    const std::vector<UserLocationService*> snapshot = services_;
    for (UserLocationService* service : snapshot) {
        if (std::ranges::find(services_, service) != services_.end()) {
            action(*service);
        }
    }
}

}  // namespace vorn::platform
