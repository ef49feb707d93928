// The application's own system location source for the hand-off to the system map application: every
// fix is stored raw under "LatitudeForApple" and "longitudeForApple", then replaced by the coordinates
// the map service's web API converts it to.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Device/LocationManager.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/HttpEngine.h"

namespace vorn {

class SystemLocationTracker final : public platform::LocationManagerDelegate {
  public:
    static constexpr double kDistanceFilterMetres = 10;
    static constexpr platform::Duration kConversionTimeout{10.0};

    SystemLocationTracker();
    ~SystemLocationTracker() override;
    SystemLocationTracker(const SystemLocationTracker&) = delete;
    SystemLocationTracker& operator=(const SystemLocationTracker&) = delete;

    // Creates the system location manager (best accuracy, 10-metre filter), asks for permission and
    // starts updates.
    void startLocation();
    bool isUpdating() const;
    // Conversion requests sent and not answered yet.
    std::size_t pendingConversions() const { return engine_.waitingGetCount(); }

    void didUpdateLocations(platform::LocationManager& manager,
                            const std::vector<platform::Location>& locations) override;
    void didFailWithError(platform::LocationManager& manager, const platform::LocationError& error) override;
    void didChangeAuthorizationStatus(platform::LocationManager& manager,
                                      platform::AuthorizationStatus status) override;

    // The conversion request for a system fix: x is the longitude, y the latitude.
    static std::string conversionUrl(const platform::Coordinate& coordinate);
    // The converted coordinate of a reply: its Base64 members "y" and "x" as single-precision numbers;
    // none unless both decode to numbers.
    static std::optional<platform::Coordinate> convertedCoordinate(const platform::Dictionary& reply);
    // Base64 of UTF-8 text decoded back to text; none for text that is not Base64.
    static std::optional<std::string> decodeBase64(std::string_view text);

  private:
    void requestConversion(const platform::Coordinate& coordinate);

    std::unique_ptr<platform::LocationManager> manager_;
    platform::HttpEngine engine_;
};

}  // namespace vorn
