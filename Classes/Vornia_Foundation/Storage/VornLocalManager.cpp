#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"

#include <sys/stat.h>

#include <filesystem>

#include "Platform/Foundation/DataFolder.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/UnreadFile.h"
#include "Platform/Foundation/UserDefaults.h"

namespace vorn {

using platform::Dictionary;
using platform::FileManager;

namespace {

namespace fs = std::filesystem;

// Where a full picture folder is moved while it is removed.
constexpr std::string_view kRemovingSuffix = ".removing";

// Every entry below the folder, as the file system sizes them; partial when stopped.
std::uint64_t sizeOfFolder(const std::string& path, const std::stop_token& stop) {
    std::error_code error;
    std::uint64_t total = 0;
    for (auto entry = fs::recursive_directory_iterator(path, error);
         !error && entry != fs::end(entry) && !stop.stop_requested(); entry.increment(error)) {
        total += VornLocalManager::fileSizeWithPath(entry->path().string());
    }
    return total;
}

// Removes the folder one entry at a time (the pictures lie flat in it), so a stop is heard between two;
// answers whether it is gone. Nothing is removed through a link: one in the folder's place goes itself,
// and one inside it is unlinked, not entered.
bool removeFolder(const std::string& path, const std::stop_token& stop) {
    if (!FileManager::defaultManager().removeLinkAt(path)) {
        return false;
    }
    std::error_code error;
    for (auto entry = fs::directory_iterator(path, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        if (stop.stop_requested()) {
            return false;
        }
        std::error_code removal;
        fs::remove_all(entry->path(), removal);
    }
    fs::remove_all(path, error);
    return !error && !fs::exists(path, error);
}

}  // namespace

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
    return platform::appendingPathComponent(FileManager::defaultManager().documentsDirectory(),
                                            platform::kPictureCacheFolder);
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
    platform::FileReading reading = readPictureFile(path);
    if (reading.outcome == platform::FileReading::Outcome::Read) {
        return std::move(reading.bytes);
    }
    platform::logUnreadFile(reading);
    if (reading.outcome == platform::FileReading::Outcome::Refused) {
        // Left there it would be refused again at every showing, and never replaced, since the cache
        // writes a picture only where there is none.
        removeImageFromLocal(address);
    }
    return std::nullopt;
}

platform::FileReading VornLocalManager::readPictureFile(const std::string& path) {
    return FileManager::defaultManager().readStoredFile(path, kLargestPictureFile);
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
    checkImageFolder(imageFolderPath());
}

ImageFolderCheck VornLocalManager::checkImageFolder(const std::string& folder, const std::stop_token& stop) {
    const auto& files = FileManager::defaultManager();
    const std::string aside = folder + std::string(kRemovingSuffix);
    ImageFolderCheck check;
    if (!removeFolder(aside, stop)) {
        check.finished = false;
        return check;
    }
    // A link in the folder's place is neither measured nor emptied through: it goes, and a folder is made.
    if (!files.removeLinkAt(folder)) {
        return check;
    }
    if (files.fileExists(folder)) {
        check.bytes = sizeOfFolder(folder, stop);
        if (stop.stop_requested()) {
            check.finished = false;
            return check;
        }
        if (check.bytes < kImageCacheLimit) {
            return check;
        }
        // Moved aside in one step; removed in place only when it cannot be moved.
        check.emptied = files.moveItem(folder, aside) || files.removeItem(folder);
    }
    files.createDirectory(folder);
    addSkipBackupAttributeToItemAtURL(folder);
    if (check.emptied && files.fileExists(aside)) {
        check.finished = removeFolder(aside, stop);
    }
    return check;
}

std::uint64_t VornLocalManager::folderSizeAtPath(const std::string& path) {
    return sizeOfFolder(path, {});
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
