// A database file that SQLite cannot use ("file is not a database", or pages that fail its checks) would
// lose every later write. Nothing reads the whole file at start, which would make every start slower as
// the file grows: damage shows when SQLite reports it on a statement, and only then is the file checked
// in full.
// - At the first open of a file in a run no other connection has it: damage reported while that
//   connection is set up (a file that is not a database, a damaged first page) or a note left by an
//   earlier run has the file checked at once, and a damaged one is moved aside with its journal files
//   (kept for inspection) so that a fresh database takes its place, holding every table that still reads
//   whole in the damaged one; a folder in its place goes aside too.
// - Damage a later statement meets is noted beside the file (once per run, with a log line): other
//   connections still use the file, so it is checked and set aside at the next run's first open.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

// SQLITE_CORRUPT or SQLITE_NOTADB, with any extended code.
bool isDamageCode(int code);
// True the first time a path is asked about in the current data folder.
bool isFirstOpenOfRun(const std::string& path);
// Whether an earlier statement noted damage in the file, or a folder stands where it should be.
bool mayBeDamaged(const std::string& path);
// Checks the file in full and moves it aside when it is damaged; answers where it went (with one log
// line), for what still reads in it to be kept (SalvagedTables.h). A note of damage is removed once the
// file was checked. A file that is only busy is left alone.
std::optional<std::string> setAsideIfDamaged(const std::string& path);
// Notes that a statement met damage in the file, so that the next run checks it.
void noteDamage(const std::string& path, std::string_view message);

}  // namespace vorn::platform
