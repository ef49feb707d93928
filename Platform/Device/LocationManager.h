// The system location manager: one per client, each with its own accuracy, distance filter, delegate and
// running state. Fixes come from the device's location system (LocationServices), which the runtime and
// the tests feed with positions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Device/Location.h"

namespace vorn::platform {

enum class AuthorizationStatus {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    AuthorizedAlways = 3,
    AuthorizedWhenInUse = 4,
};

bool isAuthorized(AuthorizationStatus status);

struct LocationError {
    enum class Code { LocationUnknown = 0, Denied = 1, Network = 2 };
    Code code = Code::LocationUnknown;
    std::string description;
};

inline constexpr double kLocationAccuracyBest = -1;
inline constexpr double kLocationAccuracyNearestTenMeters = 10;
inline constexpr double kDistanceFilterNone = -1;

class LocationManager;

// Every operation is optional; all run on the main thread.
class LocationManagerDelegate {
  public:
    virtual ~LocationManagerDelegate() = default;
    virtual void didUpdateLocations(LocationManager& /*manager*/,
                                    const std::vector<Location>& /*locations*/) {}
    virtual void didFailWithError(LocationManager& /*manager*/, const LocationError& /*error*/) {}
    virtual void didChangeAuthorizationStatus(LocationManager& /*manager*/, AuthorizationStatus /*status*/) {}
};

class LocationManager {
  public:
    LocationManager();
    ~LocationManager();
    LocationManager(const LocationManager&) = delete;
    LocationManager& operator=(const LocationManager&) = delete;

    // Whether the user has switched location services on for the whole device.
    static bool locationServicesEnabled();
    static AuthorizationStatus authorizationStatus();

    // Not retained: the owner clears it (or destroys the manager) before the delegate goes away.
    void setDelegate(LocationManagerDelegate* delegate) { delegate_ = delegate; }
    LocationManagerDelegate* delegate() const { return delegate_; }

    void setDesiredAccuracy(double metres) { desiredAccuracy_ = metres; }
    double desiredAccuracy() const { return desiredAccuracy_; }
    // A fix closer than this to the last one reported is not reported; kDistanceFilterNone reports all.
    void setDistanceFilter(double metres) { distanceFilter_ = metres; }
    double distanceFilter() const { return distanceFilter_; }
    // The text shown when the system asks the user for permission.
    void setPurpose(std::string purpose) { purpose_ = std::move(purpose); }
    const std::string& purpose() const { return purpose_; }

    // Asks the user, once, for permission while the application is in use.
    void requestWhenInUseAuthorization();
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return updating_; }

  private:
    friend class LocationServices;
    void receive(const Location& location);
    void receiveFailure(const LocationError& error);
    void receiveAuthorization(AuthorizationStatus status);

    LocationManagerDelegate* delegate_ = nullptr;
    double desiredAccuracy_ = kLocationAccuracyBest;
    double distanceFilter_ = kDistanceFilterNone;
    std::string purpose_;
    bool updating_ = false;
    std::optional<Location> lastReported_;
};

}  // namespace vorn::platform
