// Where the log's lines go: standard error unless sent to a file (Log.h writes them).
#pragma once

#include <optional>
#include <string>

namespace vorn::platform {

// From now on the lines go to the file at `path`, made new for the run and the owner's only (a regular
// file of that name, an earlier run's log, is replaced, never written into). None when they do; otherwise
// why not, the lines going where they went: anything else at the name (a link, a pipe, a folder) is
// neither followed, opened nor waited on, and left as it is. A line the file does not take (a full disk)
// goes to standard error, the first of them after one line saying why, until the file takes a line
// again; then one line says so there, and the file notes how many lines went elsewhere.
std::optional<std::string> logToFile(const std::string& path);
// From now on the lines go to standard error.
void logToErrorStream();

}  // namespace vorn::platform
