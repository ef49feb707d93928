// The map service's side of the map SDK: the positions its user-location service finds and the places
// its reverse geocoder knows. The runtime and the tests feed it; the SDK objects read from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Device/Location.h"

namespace vorn::platform {

class UserLocationService;

struct AddressComponent {
    std::optional<std::string> streetNumber;
    std::optional<std::string> streetName;
    std::optional<std::string> district;
    std::optional<std::string> city;
    std::optional<std::string> province;
};

class MapServiceBackend {
  public:
    // A place further than this from every known place is not found.
    static constexpr double kPlaceRadiusMetres = 50000;

    static MapServiceBackend& shared();

    // Whether an engine was started with a valid access key; until then no user location is found and
    // the geocoder refuses requests.
    bool isAuthorised() const { return authorised_; }
    void setAuthorised(bool authorised) { authorised_ = authorised; }

    // A position the service found: every running user-location service reports it once authorised.
    void deliverUserLocation(const Location& location);
    void failUserLocation(const std::string& description);

    void addPlace(const Coordinate& coordinate, AddressComponent address);
    // The nearest known place within kPlaceRadiusMetres.
    std::optional<AddressComponent> placeNear(const Coordinate& coordinate) const;

    // Not authorised, no places; running services stay attached.
    void reset();

  private:
    friend class UserLocationService;
    struct Place {
        Coordinate coordinate;
        AddressComponent address;
    };

    void attach(UserLocationService* service);
    void detach(UserLocationService* service);
    template <typename Action>
    void forEachService(Action action);

    bool authorised_ = false;
    std::vector<Place> places_;
    std::vector<UserLocationService*> services_;
};

}  // namespace vorn::platform
