#include "Platform/Foundation/UnreadFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "Platform/Foundation/Log.h"

namespace vorn::platform {

UnreadFile judgeUnreadFile(const std::string& path, std::uintmax_t largest) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return UnreadFile::Missing;
        }
        logFormat("%@ is left in place: it cannot be looked at now (%@)", path, std::strerror(errno));
        return UnreadFile::FailedForNow;
    }
    if (!S_ISREG(status.st_mode) || static_cast<std::uintmax_t>(status.st_size) > largest) {
        return UnreadFile::Refused;
    }
    logFormat("%@ is left in place: its read failed for now, not for what it holds", path);
    return UnreadFile::FailedForNow;
}

}  // namespace vorn::platform
