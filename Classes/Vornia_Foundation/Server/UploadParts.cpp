/*
 * Completes upload addresses with a scheme and reads an upload id out of a boxed value of several
 * possible types.
 */
#include "Classes/Vornia_Foundation/Server/UploadParts.h"

#include <string>

#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

std::string uploadAddressWithScheme(std::string_view url) {
    if (platform::contains(url, "http://") || platform::startsWith(url, "https://")) {
        return std::string(url);
    }
    return "http://" + std::string(url);
}

// any_cast matches the exact type only, so each integer type needs its own try; an id boxed as
// another type, such as unsigned, gives 0.
std::int64_t uploadIdOfObject(const std::any& object) {
    if (const auto* number = std::any_cast<int>(&object)) {
        return *number;
    }
    if (const auto* number = std::any_cast<long>(&object)) {
        return *number;
    }
    if (const auto* number = std::any_cast<long long>(&object)) {
        return *number;
    }
    if (const auto* number = std::any_cast<double>(&object)) {
        // The fraction is cut off: 7.9 gives 7.
        return static_cast<std::int64_t>(*number);
    }
    if (const auto* text = std::any_cast<std::string>(&object)) {
        return platform::integerValueOfText(*text);
    }
    if (const auto* value = std::any_cast<platform::Dictionary>(&object)) {
        return platform::integerValue(*value);
    }
    return 0;
}

}  // namespace vorn
