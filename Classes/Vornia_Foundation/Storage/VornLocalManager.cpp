#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"

#include <sys/stat.h>

#include <filesystem>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/UserDefaults.h"

namespace vorn {

using platform::Dictionary;
using platform::FileManager;

VornLocalManager& VornLocalManager::sharedManager() {
    // Stateless: everything it keeps lives in the current data folder's stores.
    static VornLocalManager manager;
    return manager;
}

void VornLocalManager::saveData(const Dictionary& value, std::string_view key) {
    // The store writes itself to disk at every change.
    platform::UserDefaults::standardUserDefaults().setObject(key, value);
}

Dictionary VornLocalManager::getDataByKey(std::string_view key) const {
    return platform::UserDefaults::standardUserDefaults().objectForKey(key);
}

std::string VornLocalManager::imageFolderPath() {
    return platform::format("%@/CachesImage", FileManager::defaultManager().documentsDirectory());
}

std::string VornLocalManager::imagePathForAddress(std::string_view address) {
    return platform::appendingPathComponent(imageFolderPath(), pictureFileName(address));
}

bool VornLocalManager::saveImageToLocal(std::string_view address, const EncodablePicture& picture) {
    if (imageExists(address)) {
        return false;
    }
    const auto bytes = picture.encoded(pictureFormat(address), 1.0);
    if (!bytes) {
        platform::logFormat("picture for %@ could not be encoded", address);
        return false;
    }
    return writePicture(address, *bytes);
}

bool VornLocalManager::saveImageBytesToLocal(std::string_view address, std::string_view bytes) {
    return !imageExists(address) && writePicture(address, bytes);
}

bool VornLocalManager::writePicture(std::string_view address, std::string_view bytes) {
    const std::string path = imagePathForAddress(address);
    const auto& files = FileManager::defaultManager();
    files.createDirectory(imageFolderPath());
    // A cache file: not synced (a power cut may take it; the picture is then fetched again).
    if (!files.writeCacheFile(path, bytes)) {
        return false;
    }
    addSkipBackupAttributeToItemAtURL(path);
    return true;
}

std::optional<std::string> VornLocalManager::getImageFromLocal(std::string_view address) {
    const std::string path = imagePathForAddress(address);
    auto bytes = readPictureFile(path);
    if (!bytes && FileManager::defaultManager().fileExists(path)) {
        // Refused, with a log line: left there it would be refused again at every showing, and never
        // replaced, since the cache writes a picture only where there is none.
        removeImageFromLocal(address);
    }
    return bytes;
}

std::optional<std::string> VornLocalManager::readPictureFile(const std::string& path) {
    return FileManager::defaultManager().readRegularFile(path, kLargestPictureFile);
}

bool VornLocalManager::imageExists(std::string_view address) const {
    return FileManager::defaultManager().fileExists(imagePathForAddress(address));
}

void VornLocalManager::removeImageFromLocal(std::string_view address) {
    const std::string path = imagePathForAddress(address);
    if (FileManager::defaultManager().fileExists(path)) {
        FileManager::defaultManager().removeItem(path);
    }
}

void VornLocalManager::checkImageCaches() {
    const std::string folder = imageFolderPath();
    const auto& files = FileManager::defaultManager();
    if (files.fileExists(folder)) {
        if (folderSizeAtPath(folder) < kImageCacheLimit) {
            return;
        }
        files.removeItem(folder);
    }
    files.createDirectory(folder);
    addSkipBackupAttributeToItemAtURL(folder);
}

std::uint64_t VornLocalManager::folderSizeAtPath(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::uint64_t total = 0;
    for (auto entry = fs::recursive_directory_iterator(path, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        total += fileSizeWithPath(entry->path().string());
    }
    return total;
}

std::uint64_t VornLocalManager::fileSizeWithPath(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

bool VornLocalManager::addSkipBackupAttributeToItemAtURL(const std::string& path) {
    return FileManager::defaultManager().setExcludedFromBackup(path, true);
}

}  // namespace vorn
