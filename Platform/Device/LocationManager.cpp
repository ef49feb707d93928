/*
 * Passes the device's fixes, failures and permission changes on to one client's delegate. A
 * manager attaches itself to LocationServices for its whole lifetime, and the services call the
 * receive methods. Fixes and failures count only while it is updating; permission changes get
 * through regardless.
 */
#include "Platform/Device/LocationManager.h"

#include "Platform/Device/LocationServices.h"

namespace vorn::platform {

bool isAuthorized(AuthorizationStatus status) {
    return status == AuthorizationStatus::AuthorizedAlways ||
           status == AuthorizationStatus::AuthorizedWhenInUse;
}

LocationManager::LocationManager() {
    LocationServices::shared().attach(this);
}

LocationManager::~LocationManager() {
    LocationServices::shared().detach(this);
}

bool LocationManager::locationServicesEnabled() {
    return LocationServices::shared().enabled();
}

AuthorizationStatus LocationManager::authorizationStatus() {
    return LocationServices::shared().authorizationStatus();
}

void LocationManager::requestWhenInUseAuthorization() {
    // The system asks only while nothing has been decided.
    if (authorizationStatus() == AuthorizationStatus::NotDetermined) {
        LocationServices::shared().noteAuthorizationRequest();
    }
}

void LocationManager::startUpdatingLocation() {
    updating_ = true;
}

void LocationManager::stopUpdatingLocation() {
    updating_ = false;
    // Forgetting the last fix lets the first one after a restart through, however near it is.
    lastReported_.reset();
}

void LocationManager::receive(const Location& location) {
    if (!updating_) {
        return;
    }
    // Measured from the last reported fix, not the last received: with a filter of 10, fixes at 0,
    // 6 and 12 metres report 0 and 12.
    if (lastReported_ && distanceFilter_ > 0 &&
        distanceBetween(lastReported_->coordinate, location.coordinate) < distanceFilter_) {
        return;
    }
    // Stored before the delegate is told, so that a delegate that stops the manager in the
    // callback leaves it cleared.
    lastReported_ = location;
    if (delegate_ != nullptr) {
        delegate_->didUpdateLocations(*this, {location});
    }
}

void LocationManager::receiveFailure(const LocationError& error) {
    if (updating_ && delegate_ != nullptr) {
        delegate_->didFailWithError(*this, error);
    }
}

void LocationManager::receiveAuthorization(AuthorizationStatus status) {
    if (delegate_ != nullptr) {
        delegate_->didChangeAuthorizationStatus(*this, status);
    }
}

}  // namespace vorn::platform
