/*
 * Forwards positions and failures to the delegate only between a start and a stop, though the
 * service stays attached to the shared backend from construction to destruction.
 */
#include "Platform/Sdk/UserLocationService.h"

#include "Platform/Sdk/MapServiceBackend.h"

namespace vorn::platform {

UserLocationService::UserLocationService() {
    MapServiceBackend::shared().attach(this);
}

UserLocationService::~UserLocationService() {
    MapServiceBackend::shared().detach(this);
}

void UserLocationService::startUserLocationService() {
    if (running_) {
        return;
    }
    // Set before the delegate is told, so a start called from within the callback returns at the
    // check above instead of recursing.
    running_ = true;
    if (delegate_ != nullptr) {
        delegate_->willStartLocatingUser();
    }
}

void UserLocationService::stopUserLocationService() {
    if (!running_) {
        return;
    }
    running_ = false;
    if (delegate_ != nullptr) {
        delegate_->didStopLocatingUser();
    }
}

void UserLocationService::receive(const Location& location) {
    if (running_ && delegate_ != nullptr) {
        delegate_->didUpdateUserLocation({location, true});
    }
}

void UserLocationService::receiveFailure(const std::string& description) {
    // A failure leaves `running_` set, so later positions still reach the delegate until a stop.
    if (running_ && delegate_ != nullptr) {
        delegate_->didFailToLocateUserWithError(description);
    }
}

}  // namespace vorn::platform
