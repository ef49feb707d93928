// Paths of named files in the Documents folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn {

class FileManager {
  public:
    static FileManager& defaultManager();

    // Documents/<name>. A name is one file name: one that would leave the folder (holding a "/", or
    // "." or "..") or is empty gives none.
    std::optional<std::string> getPath(std::string_view name) const;
};

}  // namespace vorn
