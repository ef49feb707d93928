#include "Platform/Foundation/DataFolder.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <vector>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"

namespace fs = std::filesystem;

namespace vorn::platform {
namespace {

// The data folder's own folders, each after the folder it lies in.
std::vector<fs::path> layoutFolders() {
    const fs::path caches = "Library/Caches";
    return {"Documents",
            "Library",
            caches,
            "Library/Preferences",
            "Library/Keychain",
            caches / kHttpEngineCacheFolder,
            caches / kJsonEngineCacheFolder,
            caches / kPageEngineCacheFolder};
}

bool hasExtension(std::string_view name, std::initializer_list<std::string_view> extensions) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    std::string extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

// The name before ".tmp.<process>.<n>" of an atomic write's temporary file; the name itself otherwise.
std::string_view writtenName(std::string_view name) {
    const std::size_t marker = name.rfind(".tmp.");
    return marker == std::string_view::npos ? name : name.substr(0, marker);
}

// A folder of the data folder that the application writes files into through temporary files beside
// them, and which names it writes there. Only such a write's leftovers are ever removed.
struct WrittenFolder {
    fs::path folder;
    bool (*writes)(std::string_view name);
};

// The settings (and beside them the device's location decisions, the cart's lines still to take out and the
// records no table took yet) and the keychain write their one file each; Documents the pictures the chat,
// the forms and uploads keep, and the note that the database was found damaged; the picture cache its
// pictures, named after their addresses, in a folder of its own; each engine's cache the body and the
// metadata file of each reply it keeps.
std::vector<WrittenFolder> writtenFolders() {
    const fs::path caches = "Library/Caches";
    const auto replyFile = [](std::string_view name) {
        return hasExtension(name, {"body", "meta"});
    };
    return {
        {"Documents",
         [](std::string_view name) {
             return hasExtension(name, {"png", "jpg", "jpeg", "gif"}) ||
                    name.ends_with(".sqlite-damage-noted");
         }},
        {fs::path("Documents") / kPictureCacheFolder,
         [](std::string_view) {
             return true;
         }},
        {"Library/Preferences",
         [](std::string_view name) {
             return name == "defaults.plist" || name == kLocationDecisionsFile ||
                    name == kOrderedCartLinesFile || name == kUnstoredRecordsFile;
         }},
        {"Library/Keychain",
         [](std::string_view name) {
             return name == "secrets.plist";
         }},
        {caches / kHttpEngineCacheFolder, replyFile},
        {caches / kJsonEngineCacheFolder, replyFile},
        {caches / kPageEngineCacheFolder, replyFile},
    };
}

// The names in the folder, sorted; an unreadable folder sets `error`.
std::vector<std::string> namesIn(const fs::path& folder, std::error_code& error) {
    std::vector<std::string> names;
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A temporary file of an atomic write, "<name>.tmp.<process>.<n>": the process that wrote it.
std::optional<pid_t> writerOfTemporaryFile(const std::string& name) {
    const std::size_t marker = name.rfind(".tmp.");
    if (marker == std::string::npos) {
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(name).substr(marker + 5);
    const std::size_t dot = rest.find('.');
    const auto isNumber = [](std::string_view digits) {
        return !digits.empty() &&
               std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dot == std::string_view::npos || !isNumber(rest.substr(0, dot)) || !isNumber(rest.substr(dot + 1))) {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::strtol(std::string(rest.substr(0, dot)).c_str(), nullptr, 10));
}

bool isRunning(pid_t process) {
    return process == ::getpid() || ::kill(process, 0) == 0 || errno != ESRCH;
}

// An atomic write lasts moments: a temporary file left this long is stale, even when some other process
// now runs under the id in its name.
constexpr auto kLongestWrite = std::chrono::minutes(10);

bool isStale(const fs::path& path) {
    std::error_code error;
    const auto writer = writerOfTemporaryFile(path.filename().string());
    if (!writer || !fs::is_regular_file(fs::symlink_status(path, error))) {
        return false;
    }
    const auto written = fs::last_write_time(path, error);
    const bool old = !error && fs::file_time_type::clock::now() - written > kLongestWrite;
    return old || !isRunning(*writer);
}

// A link where a folder of the layout should be would have the application write into, and remove from,
// a folder not its own: the link goes itself. A file (or anything else) there would leave it no database,
// settings or cache: it is kept aside. Then an owner-only folder is made. Answers whether a real folder
// stands there now.
bool makeOwnFolder(const fs::path& folder) {
    const FileManager& files = FileManager::defaultManager();
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (fs::is_directory(status)) {
        return true;
    }
    if (error && status.type() != fs::file_type::not_found) {
        logFormat("%@ cannot be looked at: %@", folder.string(), error.message());
        return false;
    }
    if (fs::is_symlink(status)) {
        if (!files.removeLinkAt(folder.string())) {
            return false;
        }
    } else if (fs::exists(status)) {
        const auto aside = files.moveAsideDamaged(folder.string());
        if (!aside) {
            return false;
        }
        logFormat("%@ is not a folder: kept as %@, a fresh one is made", folder.string(), *aside);
    }
    files.createDirectory(folder.string(), false);
    return fs::is_directory(fs::symlink_status(folder, error));
}

// Whether the store folder is the data folder's own: it and every folder between are folders themselves.
// Through a link the walk would remove files of the same names elsewhere.
bool isOwnFolder(const fs::path& dataFolder, const fs::path& stores) {
    fs::path path = dataFolder;
    for (const fs::path& part : stores) {
        path /= part;
        std::error_code error;
        if (!fs::is_directory(fs::symlink_status(path, error))) {
            return false;
        }
    }
    return true;
}

bool writeMarker(const fs::path& folder) {
    std::ofstream marker(folder / std::string(kDataFolderMarker));
    marker << "This folder holds the data of a vornia application; vornia may change anything in it.\n";
    return static_cast<bool>(marker);
}

}  // namespace

bool isLeftoverOfEndedWrite(const std::string& path) {
    return isStale(path);
}

std::optional<std::string> claimDataFolder(const std::string& folder) {
    std::error_code error;
    const fs::path path(folder);
    if (!fs::exists(fs::symlink_status(path, error))) {
        // Made here, so it is the application's own: the owner's only from the start.
        fs::create_directories(path, error);
        fs::permissions(path, fs::perms::owner_all, error);
    }
    if (!fs::is_directory(path, error)) {
        return folder + " is not a folder";
    }
    if (fs::exists(path / std::string(kDataFolderMarker), error)) {
        return std::nullopt;
    }
    // Without the mark nothing in a folder can be told to be the application's, however its names look:
    // only an empty folder is taken (it keeps the mode its owner gave it).
    const std::vector<std::string> names = namesIn(path, error);
    if (error) {
        return "cannot read " + folder + ": " + error.message();
    }
    if (!names.empty()) {
        return folder + " holds files that are not the application's (" + names.front() +
               (names.size() > 1 ? " and " + std::to_string(names.size() - 1) + " more" : std::string()) +
               ") and has no " + std::string(kDataFolderMarker) +
               ": give an empty folder, or one the application made (a data folder of an older vornia is "
               "taken once it holds an empty " +
               std::string(kDataFolderMarker) + ")";
    }
    if (!writeMarker(path)) {
        return "cannot write in " + folder;
    }
    return std::nullopt;
}

bool prepareDataFolder(const std::string& folder) {
    std::error_code error;
    const fs::path path(folder);
    if (!fs::is_directory(path, error)) {
        return false;
    }
    for (const fs::path& ownFolder : layoutFolders()) {
        if (isOwnFolder(path, ownFolder.parent_path())) {
            makeOwnFolder(path / ownFolder);
        }
    }
    for (const WrittenFolder& written : writtenFolders()) {
        if (!isOwnFolder(path, written.folder)) {
            continue;
        }
        std::error_code listing;
        for (auto it = fs::directory_iterator(path / written.folder, listing);
             !listing && it != fs::directory_iterator(); it.increment(listing)) {
            const std::string name = it->path().filename().string();
            std::error_code removal;
            if (writtenName(name) != name && written.writes(writtenName(name)) && isStale(it->path())) {
                fs::remove(it->path(), removal);
            }
        }
    }
    return true;
}

}  // namespace vorn::platform
