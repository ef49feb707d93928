// Plain debug lines, on standard error unless sent to a file. There are no levels and nothing reads
// the log.
#pragma once

#include <string_view>

#include "Platform/Foundation/Strings.h"

namespace vorn::platform {

void logLine(std::string_view line);

// From now on the lines go to the file, which starts empty; an empty path sends them back to standard
// error. False, the lines going where they went, when the file cannot be opened.
bool logToFile(const std::string& path);

template <typename... Args>
void logFormat(std::string_view pattern, const Args&... args) {
    logLine(format(pattern, args...));
}

}  // namespace vorn::platform
