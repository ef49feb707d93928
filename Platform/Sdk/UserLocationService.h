// The map SDK's user-location service: reports the positions the map service finds, in the map service's
// own coordinates.
#pragma once

#include <string>

#include "Platform/Device/Location.h"

namespace vorn::platform {

struct UserLocation {
    Location location;
    bool updating = false;
};

// Every operation is optional; all run on the main thread.
class UserLocationServiceDelegate {
  public:
    virtual ~UserLocationServiceDelegate() = default;
    virtual void willStartLocatingUser() {}
    virtual void didStopLocatingUser() {}
    virtual void didUpdateUserHeading(const UserLocation& /*userLocation*/) {}
    virtual void didUpdateUserLocation(const UserLocation& /*userLocation*/) {}
    virtual void didFailToLocateUserWithError(const std::string& /*description*/) {}
};

class UserLocationService {
  public:
    UserLocationService();
    ~UserLocationService();
    UserLocationService(const UserLocationService&) = delete;
    UserLocationService& operator=(const UserLocationService&) = delete;

    // Not retained.
    void setDelegate(UserLocationServiceDelegate* delegate) { delegate_ = delegate; }
    void startUserLocationService();
    void stopUserLocationService();
    bool isRunning() const { return running_; }

  private:
    friend class MapServiceBackend;
    void receive(const Location& location);
    void receiveFailure(const std::string& description);

    UserLocationServiceDelegate* delegate_ = nullptr;
    bool running_ = false;
};

}  // namespace vorn::platform
