/*
 * Recognises picture files by their first bytes, builds the addresses of picture variants and
 * reads pictures from the application bundle. The bytes are never decoded here, so a file cut
 * short after its signature still counts as a picture.
 */
#include "Classes/Vornia_Foundation/Server/PictureData.h"

#include <array>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {

bool isPictureData(std::string_view bytes) {
    static constexpr std::array<std::string_view, 4> kSignatures = {
        std::string_view("\x89PNG\r\n\x1a\n"), std::string_view("\xff\xd8\xff"), std::string_view("GIF87a"),
        std::string_view("GIF89a")};
    for (const std::string_view signature : kSignatures) {
        if (platform::startsWith(bytes, signature)) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> urlWithSuffixBeforeExtension(std::string_view url, std::string_view suffix) {
    const std::string extension = platform::pathExtension(url);
    if (extension.empty()) {
        return std::nullopt;
    }
    // The extension comes without its dot, which is put back here: "a/b.png" with "_r100x80" gives
    // "a/b_r100x80.png".
    return platform::deletingPathExtension(url) + std::string(suffix) + "." + extension;
}

std::optional<std::string> bundlePictureData(std::string_view fileName) {
    // The bundle takes name and extension apart: "a.png" is asked for as "a" and "png".
    const auto path = platform::Bundle::mainBundle().pathForResource(
        platform::deletingPathExtension(fileName), platform::pathExtension(fileName));
    if (!path) {
        return std::nullopt;
    }
    return platform::FileManager::defaultManager().readFile(*path);
}

}  // namespace vorn
