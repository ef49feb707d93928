/*
 * Reads coordinates out of loosely typed records and stored texts, giving 0 where there is no
 * usable value.
 */
#include "Classes/Screens/CoordinateText.h"

#include "Platform/Foundation/Strings.h"

namespace vorn {

double coordinateValue(const platform::Dictionary& record, std::string_view key) {
    const platform::Dictionary& value = platform::valueForKey(record, key);
    if (platform::isBlankValue(value)) {
        return 0;
    }
    // Only strings can spell out a null; trimming first makes " NULL " read 0 too.
    if (value.is_string()) {
        const std::string text = platform::trim(value.get<std::string>());
        if (platform::equalsIgnoringCase(text, "null") || platform::equalsIgnoringCase(text, "<null>")) {
            return 0;
        }
    }
    return platform::doubleValue(value);
}

bool hasCoordinateValue(const platform::Dictionary& record, std::string_view key) {
    return !platform::isBlankValue(platform::valueForKey(record, key));
}

double storedCoordinate(const OptionalText& text) {
    // The cast to float drops digits: between 64 and 128 neighbouring values lie about 0.0000076
    // apart.
    return static_cast<float>(text ? platform::doubleValueOfText(*text) : 0);
}

}  // namespace vorn
