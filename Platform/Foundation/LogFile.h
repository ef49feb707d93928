// Where the log's lines go: standard error unless sent to a file (Log.h writes them).
#pragma once

#include <string>

namespace vorn::platform {

// From now on the lines go to the file, which starts empty; an empty path sends them back to standard
// error. False, the lines going where they went, when the file cannot be opened.
bool logToFile(const std::string& path);

}  // namespace vorn::platform
