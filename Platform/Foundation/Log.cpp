#include "Platform/Foundation/Log.h"

#include <cstdio>
#include <mutex>

#include "Platform/Foundation/LogEscape.h"

namespace vorn::platform {

void logLine(std::string_view line) {
    const std::string escaped = escapeControlCharacters(line);
    static std::mutex mutex;  // lines from the network thread must not interleave
    const std::lock_guard lock(mutex);
    std::fwrite(escaped.data(), 1, escaped.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace vorn::platform
