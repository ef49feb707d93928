// Coordinates of server records, read loosely: a missing or null value, a blank text and the texts
// "null" and "<null>" in any case read 0; anything else reads as a number.
#pragma once

#include <string_view>

#include "Classes/Vornia_Foundation/Storage/OptionalText.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

double coordinateValue(const platform::Dictionary& record, std::string_view key);
// Whether the value is there at all: present, not null and not blank.
bool hasCoordinateValue(const platform::Dictionary& record, std::string_view key);
// A coordinate stored by the session ("%f" text), read back with single precision; 0 when missing.
double storedCoordinate(const OptionalText& text);

}  // namespace vorn
