/*
 * Saves each system fix in the session at once, then again after a web service has converted it. A
 * fix goes from didUpdateLocations through storeForApple to requestConversion, whose reply handler
 * decodes both numbers and calls storeForApple a second time. A conversion that fails is only
 * logged, which leaves the stored values as they were. Errors and permission changes stop or
 * restart updates on the same manager.
 */
#include "Classes/Modules/Map/SystemLocationTracker.h"

#include <cstdlib>

#include "Classes/Modules/Map/MapSettings.h"
#include "Classes/Screens/ServerHostSetting.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/Base64.h"
#include "Platform/Foundation/Log.h"

namespace vorn {

using platform::AuthorizationStatus;
using platform::Coordinate;
using platform::LocationManager;

namespace {

// Raw and converted coordinates go to the same two session entries, so whichever is written last
// is what readers get.
void storeForApple(const Coordinate& coordinate) {
    VornSessionCenter& session = VornSessionCenter::defaultCenter();
    session.saveCurrentLocationLatitudeForApple(coordinate.latitude);
    session.saveCurrentLocationLongitudeForApple(coordinate.longitude);
}

// The leading decimal number of a text, read at single precision as the converted values always are.
std::optional<double> singlePrecisionNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const float number = std::strtof(begin, &end);
    // strtof leaves the end pointer at the start when it finds no number, which tells "abc" apart
    // from a real "0"; trailing text is ignored, so "12.5abc" gives 12.5.
    if (end == begin) {
        return std::nullopt;
    }
    return static_cast<double>(number);
}

std::optional<double> decodedMember(const platform::Dictionary& reply, std::string_view key) {
    const platform::Dictionary& member = platform::valueForKey(reply, key);
    // The service sends its coordinates as Base64 strings, so a plain JSON number counts as
    // missing here.
    if (!member.is_string()) {
        return std::nullopt;
    }
    const std::optional<std::string> text = SystemLocationTracker::decodeBase64(member.get<std::string>());
    return text ? singlePrecisionNumber(*text) : std::nullopt;
}

}  // namespace

SystemLocationTracker::SystemLocationTracker() {
    engine_.setTimeoutInterval(kConversionTimeout);
}

SystemLocationTracker::~SystemLocationTracker() {
    if (manager_) {
        // The manager was given a plain pointer to this object, so it is cleared before the object
        // goes.
        manager_->setDelegate(nullptr);
    }
}

void SystemLocationTracker::startLocation() {
    // A repeated call replaces the former manager. The delegate is set before the permission
    // request and the start, so that answers to either find it in place.
    manager_ = std::make_unique<LocationManager>();
    manager_->setDelegate(this);
    manager_->setDesiredAccuracy(platform::kLocationAccuracyBest);
    manager_->setDistanceFilter(kDistanceFilterMetres);
    manager_->requestWhenInUseAuthorization();
    manager_->startUpdatingLocation();
}

bool SystemLocationTracker::isUpdating() const {
    return manager_ && manager_->isUpdating();
}

void SystemLocationTracker::didUpdateLocations(LocationManager& /*manager*/,
                                               const std::vector<platform::Location>& locations) {
    if (locations.empty()) {
        return;
    }
    // Only the last location of a batch is used; earlier ones are neither stored nor converted.
    const Coordinate raw = locations.back().coordinate;
    storeForApple(raw);
    requestConversion(raw);
}

void SystemLocationTracker::didFailWithError(LocationManager& manager, const platform::LocationError& error) {
    platform::logFormat("Error: %@", error.description);
    // Once the user has refused, asking and restarting would only fail again, for as long as the
    // application runs; updates resume when access is allowed again.
    const AuthorizationStatus status = LocationManager::authorizationStatus();
    if (status == AuthorizationStatus::Denied || status == AuthorizationStatus::Restricted) {
        manager.stopUpdatingLocation();
        return;
    }
    manager.requestWhenInUseAuthorization();
    manager.startUpdatingLocation();
}

void SystemLocationTracker::didChangeAuthorizationStatus(LocationManager& manager,
                                                         AuthorizationStatus status) {
    // Permission alone is not enough to start: a manager that is already updating is left as it
    // is.
    if (platform::isAuthorized(status) && !manager.isUpdating()) {
        manager.startUpdatingLocation();
    }
}

std::string SystemLocationTracker::conversionUrl(const Coordinate& coordinate) {
    const std::string host = screens::hostOfSetting(kMapWebApiHostSetting);
    // Longitude goes in as x and latitude as y, the reverse of the order in Coordinate. With %f's
    // six decimals, latitude 39.915 and longitude 116.404 give "x=116.404000&y=39.915000".
    // Escaping comes last and covers the whole address, host included.
    return platform::escapeUrlString(platform::format("http://%@/ag/coord/convert?from=0&to=2&x=%f&y=%f",
                                                      host, coordinate.longitude, coordinate.latitude));
}

std::optional<Coordinate> SystemLocationTracker::convertedCoordinate(const platform::Dictionary& reply) {
    if (!reply.is_object()) {
        return std::nullopt;
    }
    const std::optional<double> latitude = decodedMember(reply, "y");
    const std::optional<double> longitude = decodedMember(reply, "x");
    // One good number is not enough, since storing it alone would mix a converted value with a raw
    // one.
    if (!latitude || !longitude) {
        return std::nullopt;
    }
    return Coordinate{*latitude, *longitude};
}

std::optional<std::string> SystemLocationTracker::decodeBase64(std::string_view text) {
    return platform::base64Decode(text);
}

void SystemLocationTracker::requestConversion(const Coordinate& coordinate) {
    // Every fix has its own request; the last reply to arrive decides. The reply handling needs nothing
    // of this object, so it is safe after the tracker is gone.
    engine_.requestUrl(
        "GET", conversionUrl(coordinate), {},
        [](const platform::HttpResponse& response) {
            const platform::Dictionary reply = platform::parseJson(response.body);
            // A reply that is not a JSON object is turned down in here too, so one check below
            // covers every kind of unusable reply.
            const std::optional<Coordinate> converted = convertedCoordinate(reply);
            if (!converted) {
                platform::logLine("coordinate conversion: the reply carries no coordinate");
                return;
            }
            storeForApple(*converted);
        },
        [](const platform::HttpError& error) {
            platform::logFormat("coordinate conversion failed: %@", error.description);
        });
}

}  // namespace vorn
