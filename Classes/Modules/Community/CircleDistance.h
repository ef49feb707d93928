// How far a circle record was written from the device, and how its row says so: whole metres over a
// sphere of the earth's equatorial radius, shown in metres up to 1000 and in kilometres beyond.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Device/Location.h"

namespace vorn::community {

// Metres between the device and the record's point (taken in single precision, as the server's texts
// are read); 0 when any of the four values is exactly 0 (a record without a place, a device without a
// location).
std::int64_t circleDistanceMetres(const platform::Coordinate& device, float recordLatitude,
                                  float recordLongitude);

// "1000" and the metre text up to 1000 m, else the kilometres rounded ("2" for 1999 m) and the
// kilometre text.
std::string circleDistanceText(std::int64_t metres);

}  // namespace vorn::community
