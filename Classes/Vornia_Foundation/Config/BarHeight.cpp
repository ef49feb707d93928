/*
 * Turns a described value into a usable bar height or none, measured against the main screen's
 * height at the time of the call.
 */
#include "Classes/Vornia_Foundation/Config/BarHeight.h"

#include <cmath>
#include <string>

#include "Platform/Foundation/Log.h"
#include "Platform/UI/Screen.h"

namespace vorn {

std::optional<double> barHeight(const platform::Dictionary& value, std::string_view place) {
    if (!value.is_number() && !value.is_string()) {
        return std::nullopt;
    }
    const double height = platform::doubleValue(value);
    const double screenHeight = platform::Screen::main().bounds().size.height;
    // NaN compares false with both bounds, so it needs its own test; 0 and the exact screen height
    // pass.
    if (!std::isfinite(height) || height < 0 || height > screenHeight) {
        platform::logFormat("%@ %@ is not a height from 0 to %@, ignored", place,
                            value.is_string() ? value.get<std::string>() : value.dump(), screenHeight);
        return std::nullopt;
    }
    return height;
}

}  // namespace vorn
