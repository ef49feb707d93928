/*
 * Pure text and size helpers that keep no state. `networkImageAddress` comes first in a load; its
 * result is what `sizedImageName` then turns into a cache name.
 */
#include "Classes/Widgets/PictureAddress.h"

#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Screen.h"

namespace vorn {

std::string networkImageAddress(std::string_view text) {
    if (platform::isBlank(text)) {
        return {};
    }
    if (platform::contains(text, "http://") || platform::startsWith(platform::toLower(text), "https://")) {
        return std::string(text);
    }
    return platform::format("http://%@", text);
}

bool isNetworkPictureAddress(std::string_view text) {
    // Six characters are enough to tell either scheme, so a long address is not lowercased whole;
    // a shorter text is taken as it is.
    const std::string scheme = platform::toLower(text.substr(0, std::string_view("https:").size()));
    return platform::startsWith(scheme, "http:") || platform::startsWith(scheme, "https:");
}

std::string sizedImageName(std::string_view address, platform::Size size) {
    if (address.empty()) {
        return {};
    }
    return VornImageEngine::sizeVariantUrl(address, size.width, size.height).value_or(std::string());
}

platform::Size requestSizeForScreen(platform::Size size) {
    const auto mode = platform::Screen::main().currentMode();
    // With no current mode known the size is doubled too: 50 × 40 is asked for as 100 × 80.
    if (mode && *mode == platform::Size{320, 480}) {
        return size;
    }
    return {size.width * 2, size.height * 2};
}

}  // namespace vorn
