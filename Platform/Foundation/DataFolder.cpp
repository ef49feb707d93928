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
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace vorn::platform {
namespace {

// What the application makes at the top of its data folder.
const std::set<std::string, std::less<>> kOwnNames = {
    std::string(kDataFolderMarker), "Documents", "Library", "tmp", "vornia.log",
};

// The folders whose stores are written through temporary files beside them.
constexpr const char* kStoreFolders[] = {"Documents", "Library/Preferences", "Library/Keychain"};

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

// Documents holds the database (with its journal files and damaged copies), the picture cache folder
// and the pictures the chat, the forms and uploads keep, each maybe as an atomic write's leftover.
bool isOwnDocumentsName(std::string_view name) {
    const std::string_view written = writtenName(name);
    return written == "CachesImage" || written.find(".sqlite") != std::string_view::npos ||
           hasExtension(written, {"png", "jpg", "jpeg", "gif", "temp"});
}

bool startsWithName(std::string_view name, std::string_view own) {
    return name.substr(0, own.size()) == own;
}

// What the application makes at each level of the folder that a start touches (the top is kOwnNames).
bool isOwnNameIn(std::string_view level, std::string_view name) {
    if (level == "Documents") {
        return isOwnDocumentsName(name);
    }
    if (level == "Library") {
        return name == "Caches" || name == "Preferences" || name == "Keychain";
    }
    if (level == "Library/Preferences") {
        return startsWithName(name, "defaults.plist");
    }
    return level == "Library/Keychain" && startsWithName(name, "secrets.plist");
}

// The first names below the folder that the application does not make, at every level a start touches;
// a level that cannot be listed counts as one.
std::vector<std::string> foreignNames(const fs::path& folder, std::error_code& error) {
    std::vector<std::string> others;
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!kOwnNames.contains(name)) {
            others.push_back(name);
        }
    }
    for (const char* level : {"Documents", "Library", "Library/Preferences", "Library/Keychain"}) {
        std::error_code listing;
        if (!fs::exists(fs::symlink_status(folder / level, listing))) {
            continue;
        }
        if (!fs::is_directory(fs::symlink_status(folder / level, listing))) {
            others.push_back(std::string(level) + " (no folder)");
            continue;
        }
        for (auto it = fs::directory_iterator(folder / level, listing);
             !listing && it != fs::directory_iterator(); it.increment(listing)) {
            const std::string name = it->path().filename().string();
            if (!isOwnNameIn(level, name)) {
                others.push_back(std::string(level) + "/" + name);
            }
        }
        if (listing) {
            others.push_back(std::string(level) + " (unreadable)");
        }
    }
    return others;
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
    if (!fs::exists(path, error)) {
        fs::create_directories(path, error);
        fs::permissions(path, fs::perms::owner_all, error);
    }
    if (!fs::is_directory(path, error)) {
        return folder + " is not a folder";
    }
    if (fs::exists(path / std::string(kDataFolderMarker), error)) {
        return std::nullopt;
    }
    std::vector<std::string> others = foreignNames(path, error);
    if (error) {
        return "cannot read " + folder + ": " + error.message();
    }
    if (!others.empty()) {
        std::sort(others.begin(), others.end());
        return folder + " holds files that are not the application's (" + others.front() +
               (others.size() > 1 ? " and " + std::to_string(others.size() - 1) + " more" : std::string()) +
               ") and has no " + std::string(kDataFolderMarker) +
               ": give an empty folder, or one the application made";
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
    fs::permissions(path, fs::perms::owner_all, error);
    for (const char* stores : kStoreFolders) {
        std::error_code listing;
        for (auto it = fs::directory_iterator(path / stores, listing);
             !listing && it != fs::directory_iterator(); it.increment(listing)) {
            std::error_code removal;
            if (isStale(it->path())) {
                fs::remove(it->path(), removal);
            }
        }
    }
    return true;
}

}  // namespace vorn::platform
