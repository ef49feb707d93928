// The application's one location object. It runs the system location manager and the map SDK's
// user-location service side by side and keeps whatever reported last as the current location; each fix
// of the map SDK is also stored under the "Latitude" and "longitude" keys of the session.
#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "Platform/Device/LocationManager.h"
#include "Platform/Sdk/MapEngineManager.h"
#include "Platform/Sdk/UserLocationService.h"

namespace vorn {

class VornLocationManager;

class VornLocationManagerDelegate {
  public:
    virtual ~VornLocationManagerDelegate() = default;
    // After every accepted fix.
    virtual void locationManagerDidRefreshLocation(VornLocationManager& /*manager*/) {}
};

class VornLocationManager final : public platform::LocationManagerDelegate,
                                  public platform::UserLocationServiceDelegate,
                                  public platform::MapEngineDelegate {
  public:
    // One per data folder (a fresh one per test).
    static VornLocationManager& sharedManager();

    // Start-up, once: keeps the delegate (not retained), starts the map engine with the build's access
    // key and the map SDK's user-location service, asks for permission, sets up the system source and
    // starts it.
    void initLocation(std::weak_ptr<VornLocationManagerDelegate> delegate);
    // Restarts the system source (on the first activation and on every return from the background).
    void startUpdate();

    // None while location services are off for the whole device; else the current location.
    std::optional<platform::Location> getMyLocation();
    std::optional<platform::UserLocation> getUserBMLocation() const;

    // The newest fix from either source, in the coordinates of the source that reported it.
    std::optional<platform::Location> currentLocation() const;
    void setCurrentLocation(std::optional<platform::Location> location);
    // What `currentLocation` held before the last map-SDK fix.
    std::optional<platform::Location> lastTimeLocation() const;
    void setLastTimeLocation(std::optional<platform::Location> location);

    std::weak_ptr<VornLocationManagerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<VornLocationManagerDelegate> delegate) { delegate_ = std::move(delegate); }

    // System location manager.
    void didUpdateLocations(platform::LocationManager& manager,
                            const std::vector<platform::Location>& locations) override;
    void didFailWithError(platform::LocationManager& manager, const platform::LocationError& error) override;
    void didChangeAuthorizationStatus(platform::LocationManager& manager,
                                      platform::AuthorizationStatus status) override;
    // Map SDK user-location service.
    void willStartLocatingUser() override;
    void didStopLocatingUser() override;
    void didUpdateUserHeading(const platform::UserLocation& userLocation) override;
    void didUpdateUserLocation(const platform::UserLocation& userLocation) override;
    void didFailToLocateUserWithError(const std::string& description) override;

    // WGS-84 to GCJ-02 offset; coordinates outside the region it applies to come back unchanged.
    static platform::Coordinate transformFromWGSToGCJ(const platform::Coordinate& coordinate);

  private:
    void askWhenInUsePermission();
    void tellDelegate();

    std::unique_ptr<platform::LocationManager> locationManager_;
    std::unique_ptr<platform::MapEngineManager> mapManager_;
    std::unique_ptr<platform::UserLocationService> bmLocationService_;
    std::optional<platform::UserLocation> userBMLocation_;
    std::weak_ptr<VornLocationManagerDelegate> delegate_;

    mutable std::mutex locationsMutex_;  // readers on other threads see whole records
    std::optional<platform::Location> currentLocation_;
    std::optional<platform::Location> lastTimeLocation_;
};

}  // namespace vorn
