// The device's location system: whether location services are on, what the user allowed, and the
// positions the device finds. The runtime and the tests play the device: they switch services, answer
// permission requests and deliver fixes, which reach every running location manager.
#pragma once

#include <vector>

#include "Platform/Device/Location.h"
#include "Platform/Device/LocationManager.h"

namespace vorn::platform {

class LocationServices {
  public:
    static LocationServices& shared();

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    AuthorizationStatus authorizationStatus() const { return status_; }
    // The user's decision; every manager's delegate hears of a change.
    void setAuthorizationStatus(AuthorizationStatus status);
    // How many permission requests the user has been shown.
    int authorizationRequestCount() const { return authorizationRequests_; }

    // A fix of the device: it reaches every updating manager whose distance filter lets it through,
    // while services are on and the user allowed them.
    void deliver(const Location& location);
    // A failure of the device's positioning: it reaches every updating manager.
    void fail(const LocationError& error);

    // Services on, nothing decided, no request counted; the managers themselves stay attached.
    void reset();

  private:
    friend class LocationManager;
    void attach(LocationManager* manager);
    void detach(LocationManager* manager);
    void noteAuthorizationRequest() { ++authorizationRequests_; }
    template <typename Action>
    void forEachManager(Action action);

    bool enabled_ = true;
    AuthorizationStatus status_ = AuthorizationStatus::NotDetermined;
    int authorizationRequests_ = 0;
    std::vector<LocationManager*> managers_;
};

}  // namespace vorn::platform
