// Paths of files in the Documents folder: files that callers name never lie outside it.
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
    // A file path that lies inside the Documents folder once links and ".." are resolved; a relative
    // path counts from the Documents folder. None for any other path.
    std::optional<std::string> pathInDocuments(std::string_view path) const;
};

}  // namespace vorn
