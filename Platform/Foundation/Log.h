// Plain debug lines on standard error. There are no levels and nothing reads the log.
#pragma once

#include <string_view>

#include "Platform/Foundation/Strings.h"

namespace vorn::platform {

void logLine(std::string_view line);

template <typename... Args>
void logFormat(std::string_view pattern, const Args&... args) {
    logLine(format(pattern, args...));
}

}  // namespace vorn::platform
