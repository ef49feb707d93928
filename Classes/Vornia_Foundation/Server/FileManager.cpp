/*
 * Turns names and paths given by callers into paths of the Documents folder, or into none when
 * they lead elsewhere. getPath judges the name by its text alone, while pathInDocuments resolves
 * the path through the file system and so follows links too.
 */
#include "Classes/Vornia_Foundation/Server/FileManager.h"

#include <algorithm>
#include <filesystem>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

bool holdsNul(std::string_view text) {
    // The length is given because "\0" read as a C string would be empty.
    return platform::contains(text, std::string_view("\0", 1));
}

}  // namespace

FileManager& FileManager::defaultManager() {
    static FileManager manager;
    return manager;
}

std::optional<std::string> FileManager::getPath(std::string_view name) const {
    if (name.empty() || name == "." || name == ".." || platform::contains(name, "/") || holdsNul(name)) {
        return std::nullopt;
    }
    return platform::appendingPathComponent(platform::FileManager::defaultManager().documentsDirectory(),
                                            name);
}

std::optional<std::string> FileManager::pathInDocuments(std::string_view path) const {
    namespace fs = std::filesystem;
    if (path.empty() || holdsNul(path)) {
        return std::nullopt;
    }
    std::error_code error;
    const fs::path documents =
        fs::canonical(platform::FileManager::defaultManager().documentsDirectory(), error);
    if (error) {
        return std::nullopt;
    }
    // Joining with an absolute path drops `documents`. The file itself need not exist yet.
    const fs::path resolved = fs::weakly_canonical(documents / fs::path(path), error);
    if (error) {
        return std::nullopt;
    }
    // Whole components are compared, so "/a/Documents2/x" does not pass for a path inside
    // "/a/Documents".
    const auto [documentsEnd, resolvedAt] =
        std::mismatch(documents.begin(), documents.end(), resolved.begin(), resolved.end());
    if (documentsEnd != documents.end() || resolvedAt == resolved.end()) {
        return std::nullopt;  // outside the folder, or the folder itself
    }
    return resolved.string();
}

}  // namespace vorn
