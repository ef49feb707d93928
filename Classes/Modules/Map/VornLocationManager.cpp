/*
 * Merges two location sources, the system's location manager and the map SDK's location service,
 * into one current location, where the latest report wins. initLocation sets up both and registers
 * the delegate; each source's callback then stores its fix and calls tellDelegate. Fixes from the
 * map service also move the former location to lastTimeLocation_ and save the coordinates in the
 * session. A mutex guards the current and last locations, and it is released before the delegate
 * is told.
 */
#include "Classes/Modules/Map/VornLocationManager.h"

#include "Classes/Modules/Map/MapSettings.h"
#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"

namespace vorn {

using platform::Location;
using platform::LocationManager;

VornLocationManager& VornLocationManager::sharedManager() {
    return sharedInstanceOfEnvironment<VornLocationManager>();
}

void VornLocationManager::initLocation(std::weak_ptr<VornLocationManagerDelegate> delegate) {
    delegate_ = std::move(delegate);

    mapManager_ = std::make_unique<platform::MapEngineManager>();
    // A failed start is only logged; the location sources below are set up regardless.
    if (!mapManager_->start(platform::Bundle::mainBundle().setting(kMapAccessKeySetting), this)) {
        platform::logLine("manager start failed!");
    }

    bmLocationService_ = std::make_unique<platform::UserLocationService>();
    bmLocationService_->setDelegate(this);
    bmLocationService_->startUserLocationService();

    // getMyLocation may already have created the manager, and that one is kept. The map engine and
    // its location service, by contrast, are replaced on each call.
    if (!locationManager_) {
        locationManager_ = std::make_unique<LocationManager>();
    }
    // Must come after the manager is created, because without one the request is silently skipped.
    askWhenInUsePermission();

    // With services off the system source gets no delegate and stays silent for the run.
    if (LocationManager::locationServicesEnabled()) {
        locationManager_->setDesiredAccuracy(platform::kLocationAccuracyNearestTenMeters);
        locationManager_->setDelegate(this);
    }
    startUpdate();
}

void VornLocationManager::startUpdate() {
    if (locationManager_) {
        locationManager_->startUpdatingLocation();
    }
}

std::optional<Location> VornLocationManager::getMyLocation() {
    // A manager made here gets no delegate and is not started, so this call alone brings no fixes:
    // the answer is empty until something has set a current location.
    if (!locationManager_) {
        locationManager_ = std::make_unique<LocationManager>();
    }
    // With location services off the answer is none, even if an earlier fix is still stored;
    // currentLocation() would return that fix.
    if (!LocationManager::locationServicesEnabled()) {
        return std::nullopt;
    }
    return currentLocation();
}

std::optional<platform::UserLocation> VornLocationManager::getUserBMLocation() const {
    return userBMLocation_;
}

std::optional<Location> VornLocationManager::currentLocation() const {
    // The copy is made under the lock, so the caller's value does not change when a new fix
    // arrives.
    const std::lock_guard lock(locationsMutex_);
    return currentLocation_;
}

void VornLocationManager::setCurrentLocation(std::optional<Location> location) {
    const std::lock_guard lock(locationsMutex_);
    currentLocation_ = std::move(location);
}

std::optional<Location> VornLocationManager::lastTimeLocation() const {
    const std::lock_guard lock(locationsMutex_);
    return lastTimeLocation_;
}

void VornLocationManager::setLastTimeLocation(std::optional<Location> location) {
    const std::lock_guard lock(locationsMutex_);
    lastTimeLocation_ = std::move(location);
}

void VornLocationManager::didUpdateLocations(LocationManager& /*manager*/,
                                             const std::vector<Location>& locations) {
    if (locations.empty()) {
        return;
    }
    // Only the batch's last location counts. Unlike a fix from the map service, this one leaves
    // lastTimeLocation_ and the session untouched.
    setCurrentLocation(locations.back());
    tellDelegate();
}

void VornLocationManager::didFailWithError(LocationManager& /*manager*/,
                                           const platform::LocationError& error) {
    platform::logFormat("%@", error.description);
}

void VornLocationManager::didChangeAuthorizationStatus(LocationManager& /*manager*/,
                                                       platform::AuthorizationStatus status) {
    // Asks again only while the user has not decided; a refusal or a grant needs no step here.
    if (status == platform::AuthorizationStatus::NotDetermined) {
        askWhenInUsePermission();
    }
}

void VornLocationManager::willStartLocatingUser() {
    platform::logLine("百度地图：即将开始定位!");
}

void VornLocationManager::didStopLocatingUser() {
    platform::logLine("百度地图：停止定位!");
}

void VornLocationManager::didUpdateUserHeading(const platform::UserLocation& /*userLocation*/) {
    platform::logLine("百度地图：用户方向更新");
}

void VornLocationManager::didUpdateUserLocation(const platform::UserLocation& userLocation) {
    userBMLocation_ = userLocation;
    {
        const std::lock_guard lock(locationsMutex_);
        // The order matters: with A current and B arriving, A is kept as the last location before
        // B replaces it. One lock over both lines keeps other writers from coming between them.
        lastTimeLocation_ = currentLocation_;
        currentLocation_ = userLocation.location;
    }
    // Called outside the lock, so the delegate can read currentLocation(), which takes the same
    // mutex. The session is saved afterwards, so during this call it does not yet hold the new
    // coordinates.
    tellDelegate();
    VornSessionCenter& session = VornSessionCenter::defaultCenter();
    session.saveCurrentLocationLatitude(userLocation.location.coordinate.latitude);
    session.saveCurrentLocationLongitude(userLocation.location.coordinate.longitude);
}

void VornLocationManager::didFailToLocateUserWithError(const std::string& /*description*/) {
    platform::logLine("百度地图:定位失败!");
}

void VornLocationManager::askWhenInUsePermission() {
    if (!locationManager_) {
        return;
    }
    // The purpose text, which names the application by its display name, is set first so that it
    // is in place when permission is requested.
    locationManager_->setPurpose(
        platform::format("%@需要获取您的位置信息,以提供更精准的服务",
                         platform::Bundle::mainBundle().infoString("CFBundleDisplayName")));
    locationManager_->requestWhenInUseAuthorization();
}

void VornLocationManager::tellDelegate() {
    // Locking the weak pointer keeps the delegate alive for the length of the call; one that is
    // already gone is skipped.
    if (const auto delegate = delegate_.lock()) {
        delegate->locationManagerDidRefreshLocation(*this);
    }
}

}  // namespace vorn
