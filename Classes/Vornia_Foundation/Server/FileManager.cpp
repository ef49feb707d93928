#include "Classes/Vornia_Foundation/Server/FileManager.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {

FileManager& FileManager::defaultManager() {
    static FileManager manager;
    return manager;
}

std::optional<std::string> FileManager::getPath(std::string_view name) const {
    if (name.empty() || name == "." || name == ".." || platform::contains(name, "/") ||
        platform::contains(name, std::string_view("\0", 1))) {
        return std::nullopt;
    }
    return platform::appendingPathComponent(platform::FileManager::defaultManager().documentsDirectory(),
                                            name);
}

}  // namespace vorn
