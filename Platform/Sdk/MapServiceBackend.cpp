/*
 * Plays the map service in memory: it answers place lookups and route searches from what it has
 * been given, and passes user locations on to the attached services. A question it cannot answer
 * yet waits in a list until a place is added or a route is scripted. Answers are callbacks that
 * return whether anyone still listened, which decides the counts and whether a kept route is used
 * up.
 */
#include "Platform/Sdk/MapServiceBackend.h"

#include <algorithm>
#include <utility>

#include "Platform/Foundation/NoDestructor.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Sdk/UserLocationService.h"

namespace vorn::platform {
namespace {

Dictionary nodeRecord(const PlanNode& node) {
    return {{"name", node.name}, {"latitude", node.pt.latitude}, {"longitude", node.pt.longitude}};
}

}  // namespace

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

// Failures are passed on even without authorisation, unlike locations.
void MapServiceBackend::failUserLocation(const std::string& description) {
    forEachService([&description](UserLocationService& service) { service.receiveFailure(description); });
}

int MapServiceBackend::addPlace(const Coordinate& coordinate, AddressComponent address) {
    // Stored first, so that placeNear below can find it.
    places_.push_back({coordinate, std::move(address)});
    int answered = 0;
    // An answer may ask again: the waiting list is taken before any is heard.
    std::vector<WaitingLookup> waiting = std::exchange(waitingLookups_, {});
    for (WaitingLookup& lookup : waiting) {
        if (distanceBetween(lookup.coordinate, coordinate) <= kPlaceRadiusMetres) {
            // A lookup whose asker is gone returns false: it is dropped like the others but not
            // counted.
            answered += lookup.answer(placeNear(lookup.coordinate)) ? 1 : 0;
        } else {
            waitingLookups_.push_back(std::move(lookup));
        }
    }
    return answered;
}

std::optional<AddressComponent> MapServiceBackend::placeNear(const Coordinate& coordinate) const {
    const Place* nearest = nullptr;
    double nearestDistance = kPlaceRadiusMetres;
    for (const Place& place : places_) {
        const double distance = distanceBetween(coordinate, place.coordinate);
        // A place exactly at the radius still counts, and of two equally near the one added later
        // wins.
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

void MapServiceBackend::lookUpPlace(const Coordinate& coordinate, PlaceAnswer answer) {
    if (const std::optional<AddressComponent> place = placeNear(coordinate)) {
        answer(place);
        return;
    }
    // Queued before the notification, so an observer that reacts by adding a place finds this
    // lookup waiting.
    waitingLookups_.push_back({coordinate, std::move(answer)});
    NotificationCenter::defaultCenter().post(
        kPlaceLookupWaitsNotification, {},
        Dictionary{{"latitude", coordinate.latitude}, {"longitude", coordinate.longitude}});
}

int MapServiceBackend::findNoPlaceForWaitingLookups() {
    int answered = 0;
    // The list is emptied first, so a lookup made from within an answer stays waiting after this
    // call.
    for (WaitingLookup& lookup : std::exchange(waitingLookups_, {})) {
        answered += lookup.answer(std::nullopt) ? 1 : 0;
    }
    return answered;
}

int MapServiceBackend::scriptDrivingRoute(std::optional<DrivingRouteResult> route) {
    // The searches given up are dropped on the way; an answer may search again, so the one that listens
    // is taken off the list before it hears the route.
    while (!waitingRoutes_.empty()) {
        RouteAnswer answer = std::move(waitingRoutes_.front());
        waitingRoutes_.erase(waitingRoutes_.begin());
        // With three searches waiting and the first given up, the first is dropped, the second
        // takes the route and the third goes on waiting.
        if (answer(route)) {
            return 1;
        }
    }
    route_ = std::move(route);
    // Kept apart from route_ because an empty route is an answer too: the next search then hears
    // that there is none instead of waiting.
    routeKept_ = true;
    return 0;
}

void MapServiceBackend::searchDrivingRoute(const PlanNode& from, const PlanNode& to, RouteAnswer answer) {
    routeRequests_.push_back({from, to});
    Dictionary asked = {{"from", nodeRecord(from)}, {"to", nodeRecord(to)}};
    // Only a listening search uses up the kept route. When the answer returns false, the route
    // stays for the next search and this one joins the waiting list.
    if (routeKept_ && answer(route_)) {
        asked["answer"] = route_ ? "route" : "none";
        routeKept_ = false;
        route_.reset();
    } else {
        asked["waits"] = true;
        waitingRoutes_.push_back(std::move(answer));
    }
    NotificationCenter::defaultCenter().post(kDrivingRouteAskedNotification, {}, std::move(asked));
}

// Attached services stay attached; only detach removes them.
void MapServiceBackend::reset() {
    authorised_ = false;
    places_.clear();
    waitingLookups_.clear();
    routeKept_ = false;
    route_.reset();
    waitingRoutes_.clear();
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
        // Compares pointers in the live list before the service is touched, as an earlier action
        // may have detached it.
        if (std::ranges::find(services_, service) != services_.end()) {
            action(*service);
        }
    }
}

}  // namespace vorn::platform
