// A database file that SQLite cannot use ("file is not a database", or pages that fail its quick check)
// would lose every later write. Before the first connection of a run opens a file, the file is checked
// once; a damaged one is moved aside with its journal files (kept for inspection) so that a fresh database
// takes its place.
#pragma once

#include <string>

namespace vorn::platform {

// Checks the file the first time it is asked about (and exists) in the current data folder; answers
// whether it was damaged and moved aside (with one log line). A file that is only busy is left alone.
bool setAsideIfDamaged(const std::string& path);

}  // namespace vorn::platform
