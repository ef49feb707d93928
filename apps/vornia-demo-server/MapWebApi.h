// The map service's web API as the demo plays it on the demo server's own port: the coordinate
// conversion the application asks for each position of the device ("/ag/coord/convert", x the
// longitude and y the latitude), answered with the converted values as Base64 texts.
#pragma once

#include <optional>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace httplib {
class Server;
}  // namespace httplib

namespace vorn::demo {

inline constexpr std::string_view kCoordinateConversionPath = "/ag/coord/convert";

// The reply for the query's "x" and "y": {"error":0,"x":…,"y":…}; none when either is not a number.
// The demo converts by the fixed offset the map service's coordinates have around the demo's city.
std::optional<platform::Dictionary> coordinateConversionReply(std::string_view x, std::string_view y);

void installMapWebApi(httplib::Server& server);

}  // namespace vorn::demo
