/*
 * Tells pictures by their leading bytes, maps picture names to content types and files, and writes
 * uploads to disk. `save` takes the extension from the bytes and makes the rest of the name
 * itself, in a form that `isPictureName` accepts, so `findPicture` can look the upload up in the
 * same folder. Failure is an empty optional throughout, except in `createTemporaryFolder`, which
 * throws.
 */
#include "apps/vornia-demo-server/PictureStore.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "apps/vornia-demo-server/RandomText.h"

namespace vorn::demo {
namespace {

// A string_view built from a literal ends at the first zero byte; these signatures hold none, so
// each is compared in full.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegSignature = "\xff\xd8\xff";
// GIF87a and GIF89a files both begin with these four characters.
constexpr std::string_view kGifSignature = "GIF8";

bool isFile(const std::string& path) {
    const auto& files = platform::FileManager::defaultManager();
    return files.fileExists(path) && !files.isDirectory(path);
}

}  // namespace

std::optional<std::string> pictureExtension(std::string_view bytes) {
    if (platform::startsWith(bytes, kPngSignature)) {
        return "png";
    }
    if (platform::startsWith(bytes, kJpegSignature)) {
        return "jpg";
    }
    if (platform::startsWith(bytes, kGifSignature)) {
        return "gif";
    }
    return std::nullopt;
}

std::string pictureContentType(std::string_view fileName) {
    const auto extension = platform::toLower(platform::pathExtension(fileName));
    if (extension == "png") {
        return "image/png";
    }
    if (extension == "jpg" || extension == "jpeg") {
        return "image/jpeg";
    }
    if (extension == "gif") {
        return "image/gif";
    }
    return "application/octet-stream";
}

// Only lower-case extensions pass: "tea.PNG" is refused here, although `pictureContentType` would
// accept it.
bool isPictureName(std::string_view name) {
    return platform::regexMatches(name, "[A-Za-z0-9_-]{1,100}\\.(png|jpg|jpeg|gif)");
}

std::optional<std::string> findPicture(const std::string& folder, std::string_view name) {
    if (!isPictureName(name)) {
        return std::nullopt;
    }
    auto exact = platform::appendingPathComponent(folder, name);
    if (isFile(exact)) {
        return exact;
    }
    // "tea_r160x120.png" becomes "tea.png"; a name without such a suffix comes back unchanged, and
    // a second lookup would be pointless.
    const auto plain = platform::regexReplace(name, "_r[0-9]+x[0-9]+(\\.[a-z]+)$", "$1");
    if (plain == name) {
        return std::nullopt;
    }
    auto original = platform::appendingPathComponent(folder, plain);
    if (isFile(original)) {
        return original;
    }
    return std::nullopt;
}

std::optional<std::string> UploadFolder::save(std::string_view bytes) const {
    const auto extension = pictureExtension(bytes);
    if (!extension) {
        return std::nullopt;
    }
    // Sixteen bytes give 32 digits, well within the 100 characters a picture name may have.
    auto name = randomHex(16) + "." + *extension;
    const auto path = platform::appendingPathComponent(folder_, name);
    if (!platform::FileManager::defaultManager().writeAtomically(path, bytes)) {
        return std::nullopt;
    }
    return name;
}

std::string createTemporaryFolder(std::string_view prefix) {
    const auto pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    // mkdtemp writes the folder's final name over the six X's, so it needs a writable,
    // zero-terminated buffer.
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    if (::mkdtemp(path.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot create a folder from " + pattern);
    }
    return path.data();
}

}  // namespace vorn::demo
