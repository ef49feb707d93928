/*
 * Shifts a longitude and a latitude by a fixed offset and returns both as Base64 text in JSON. The
 * route handler keeps no state: it passes the query to the conversion and turns an empty result
 * into status 400.
 */
#include "apps/vornia-demo-server/MapWebApi.h"

#include <httplib.h>

#include <string>

#include "Platform/Foundation/Base64.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::demo {
namespace {

// How far the map service's coordinates lie from the device's around Hangzhou, in degrees.
constexpr double kLatitudeOffset = -0.0024;
constexpr double kLongitudeOffset = 0.0046;

// The number is written with eight decimals before encoding: x = 120.15 becomes 120.1546, then
// "120.15460000", then "MTIwLjE1NDYwMDAw".
std::string encoded(double value) {
    return platform::base64Encode(platform::format("%.8f", value));
}

}  // namespace

std::optional<platform::Dictionary> coordinateConversionReply(std::string_view x, std::string_view y) {
    const auto longitude = platform::parseFiniteNumber(x);
    const auto latitude = platform::parseFiniteNumber(y);
    // Both must parse, so one bad coordinate refuses the pair instead of converting half of it.
    if (!longitude || !latitude) {
        return std::nullopt;
    }
    return platform::Dictionary{{"error", 0},
                                {"x", encoded(*longitude + kLongitudeOffset)},
                                {"y", encoded(*latitude + kLatitudeOffset)}};
}

void installMapWebApi(httplib::Server& server) {
    server.Get(std::string(kCoordinateConversionPath),
               [](const httplib::Request& request, httplib::Response& response) {
                   // httplib gives "" for a missing parameter, so an absent x or y goes through
                   // the same number check as a malformed one.
                   const auto reply =
                       coordinateConversionReply(request.get_param_value("x"), request.get_param_value("y"));
                   if (!reply) {
                       response.status = 400;
                       response.set_content("x and y must be numbers", "text/plain; charset=UTF-8");
                       return;
                   }
                   response.set_content(reply->dump(), "application/json; charset=UTF-8");
               });
}

}  // namespace vorn::demo
