// Why a stored file gave no bytes, judged after the read by what stands at its name. Only a file the
// read refuses for good (no regular file, or larger than the read takes) may be removed or replaced
// for it. A regular file that could not be read this time (an I/O error, no descriptor or memory left,
// a permission) is left where it is: its read is a miss for now, and a later one may succeed.
#pragma once

#include <cstdint>
#include <string>

namespace vorn::platform {

enum class UnreadFile {
    Missing,      // nothing there
    Refused,      // refused for good: it may go
    FailedForNow  // kept for a later read (logged)
};

// `largest` is the bound the read was given.
UnreadFile judgeUnreadFile(const std::string& path, std::uintmax_t largest);

}  // namespace vorn::platform
