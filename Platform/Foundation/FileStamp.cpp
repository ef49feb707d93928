/*
 * Turns one stat call into a stamp to compare for equality, with both times as single nanosecond
 * counts.
 */
#include "Platform/Foundation/FileStamp.h"

#include <sys/stat.h>

namespace vorn::platform {
namespace {

std::int64_t nanoseconds(const timespec& time) {
    // Widened before multiplying: 2 s and 5 ns give 2,000,000,005.
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

std::optional<FileStamp> fileStamp(const std::string& path) {
    struct stat status {};
    // Follows links, so the stamp is the target's.
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileStamp{.modifiedNanoseconds = nanoseconds(status.st_mtim),
                     .changedNanoseconds = nanoseconds(status.st_ctim),
                     .size = static_cast<std::uint64_t>(status.st_size),
                     .fileNumber = static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace vorn::platform
