/*
 * Looks only at the start of an address, through a lowercase copy, and does not check what follows
 * the scheme.
 */
#include "Classes/Modules/Gallery/VideoAddress.h"

#include "Platform/Foundation/Strings.h"

namespace vorn {

std::string playableVideoAddress(const std::string& address) {
    if (platform::isBlank(address)) {
        return address;
    }
    const std::string lower = platform::toLower(address);
    const bool webScheme = platform::startsWith(lower, "http://") || platform::startsWith(lower, "https://");
    if (webScheme) {
        return address;
    }
    return "http://" + address;
}

}  // namespace vorn
