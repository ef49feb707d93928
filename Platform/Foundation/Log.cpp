#include "Platform/Foundation/Log.h"

#include <cstdio>
#include <mutex>

namespace vorn::platform {

void logLine(std::string_view line) {
    static std::mutex mutex;  // lines from the network thread must not interleave
    const std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace vorn::platform
