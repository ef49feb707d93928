// Small settings in the user defaults and downloaded pictures in the "CachesImage" folder of Documents.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Storage/PictureFileNames.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

// A picture that can be written to a file. The drawing layer's pictures provide this; the cache only
// needs their encoded bytes.
class EncodablePicture {
  public:
    virtual ~EncodablePicture() = default;
    // The picture encoded as PNG, or as JPEG at the given quality (0 to 1); none when encoding fails.
    virtual std::optional<std::string> encoded(PictureFormat format, double quality) const = 0;
};

// What a check of the picture folder found.
struct ImageFolderCheck {
    std::uint64_t bytes = 0;  // what the folder held
    bool emptied = false;
    bool finished = true;  // false when the check was stopped before it was done
};

class VornLocalManager {
  public:
    // The picture folder is emptied at start-up once it holds this many bytes or more.
    static constexpr std::uint64_t kImageCacheLimit = 20 * 1024 * 1024;

    static VornLocalManager& sharedManager();

    // Stores the value under the key and writes the defaults at once; an absent or null value removes it.
    void saveData(const platform::Dictionary& value, std::string_view key);
    platform::Dictionary getDataByKey(std::string_view key) const;  // absent when missing

    // Writes the picture once, encoded as its address calls for: false, writing nothing, when its file
    // exists already. Picture files are cache files, not synced to the disk.
    bool saveImageToLocal(std::string_view address, const EncodablePicture& picture);
    // The same with a downloaded picture's bytes as they came (the caller decoded them): not encoded
    // again, the readers decode either format whatever the address's extension.
    bool saveImageBytesToLocal(std::string_view address, std::string_view bytes);
    // The encoded bytes of the picture's file, for the drawing layer to decode; none without a file. A file
    // that is not one to read (a pipe, a device, a link to one, a file too large for a picture) counts as
    // none and is removed, so it is logged once and the picture is fetched and kept again. A picture file
    // whose read failed for now (an I/O error) is a miss this time and stays.
    std::optional<std::string> getImageFromLocal(std::string_view address);
    bool imageExists(std::string_view address) const;
    void removeImageFromLocal(std::string_view address);

    // Empties the picture folder when it holds kImageCacheLimit bytes or more, then makes sure it exists
    // and is kept out of backups.
    void checkImageCaches();
    // The same on a folder named beforehand, from any thread (the data folder's paths are settled on the
    // main thread). A full folder is moved aside first ("<folder>.removing") and made again at once, so a
    // picture written meanwhile goes to the new one; what was moved aside is removed after, entry by
    // entry, until `stop` is requested. What a stopped check left aside is removed by the next one. A link
    // found in the place of either folder is removed itself: nothing is measured or removed through one.
    static ImageFolderCheck checkImageFolder(const std::string& folder, const std::stop_token& stop = {});

    // The largest picture file read back: larger ones were never written by the cache.
    static constexpr std::uintmax_t kLargestPictureFile = 64 * 1024 * 1024;
    // A picture file read as `getImageFromLocal` reads it, saying what it found and logging nothing,
    // removing nothing (safe off the main thread); see UnreadFile.h for what may be done with a file
    // that gave no bytes.
    static platform::FileReading readPictureFile(const std::string& path);

    static std::string imageFolderPath();
    static std::string imagePathForAddress(std::string_view address);
    // Every entry below the folder, files and folders at any depth, as the file system sizes them.
    static std::uint64_t folderSizeAtPath(const std::string& path);
    static std::uint64_t fileSizeWithPath(const std::string& path);  // links are not followed
    static bool addSkipBackupAttributeToItemAtURL(const std::string& path);

  private:
    static bool writePicture(std::string_view address, std::string_view bytes);
};

}  // namespace vorn
