// The system map application, as an outside application: opening it with map items and launch
// options. Nothing runs here; each opening is recorded for the runtime and the tests to read, and posted
// as kMapsApplicationOpenedNotification with the places' names in the user info's "places" (in order), so
// the console can tell it as it happens.
#pragma once

#include <string>
#include <vector>

#include "Platform/Device/Location.h"

namespace vorn::platform {

inline constexpr const char* kMapsApplicationOpenedNotification = "VornMapsApplicationOpenedNotification";

// A place as the system map application takes it: a placemark at a coordinate and a name.
struct MapItem {
    Coordinate coordinate;
    std::string name;
};

enum class DirectionsMode { None, Driving, Walking };
enum class MapType { Standard, Satellite, Hybrid };

struct MapsLaunchOptions {
    DirectionsMode directionsMode = DirectionsMode::None;
    MapType mapType = MapType::Standard;
    bool showsTraffic = false;
};

struct MapsOpening {
    std::vector<MapItem> items;
    MapsLaunchOptions options;
};

class MapsApplication {
  public:
    static MapsApplication& shared();

    // Opens the application with the items (with directions: from the first to the second).
    bool openMapsWithItems(std::vector<MapItem> items, const MapsLaunchOptions& options);
    const std::vector<MapsOpening>& openings() const { return openings_; }
    void reset() { openings_.clear(); }

  private:
    std::vector<MapsOpening> openings_;
};

}  // namespace vorn::platform
