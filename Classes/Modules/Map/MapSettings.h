// Build settings (Settings.plist) of the map service.
#pragma once

#include <string_view>

namespace vorn {

// The application's access key of the map SDK: 32 letters and digits.
inline constexpr std::string_view kMapAccessKeySetting = "MapAccessKey";
// The map service's web API host (with an optional port), asked for coordinate conversions; the server
// host's build literal names the application server's own (the demo server plays the service).
inline constexpr std::string_view kMapWebApiHostSetting = "MapWebApiHost";
// The host (with an optional port) that serves the web map pages.
inline constexpr std::string_view kMapPageHostSetting = "MapPageHost";

}  // namespace vorn
