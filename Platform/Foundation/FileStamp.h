// What tells one state of a file from another without reading it: a copy kept of what was read from a file
// is current while the file's stamp is the one it was read with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vorn::platform {

struct FileStamp {
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedNanoseconds = 0;  // any change of the file's contents or attributes
    std::uint64_t size = 0;
    std::uint64_t fileNumber = 0;  // a file replaced by another one under the same path changes it

    bool operator==(const FileStamp&) const = default;
};

// The file's stamp; none when there is no such file.
std::optional<FileStamp> fileStamp(const std::string& path);

}  // namespace vorn::platform
