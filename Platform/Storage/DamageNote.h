// The note beside a database file that damage was met in it or that its replacement began
// (DamagedDatabase.h, ReplacedDatabase.h). Every write and removal of a note in a run is made under one
// lock. A removal that fails (an I/O error) is made again on the main loop (WriteRetry.h) as long as no
// note was written since, with a log line at each failure and one when the note finally goes: a note
// written later says something newer (damage met in the file in place, another replacement begun) and
// stays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorn::platform {

// A note is a line or two: anything longer is not one the application wrote.
inline constexpr std::uintmax_t kLongestDamageNote = 64 * 1024;

// Writes the note beside the database file at `path` atomically; false (logged by the write) when it
// could not be written.
bool writeDamageNote(const std::string& path, std::string_view text);
// Removes the note beside the database file at `path`; true when none is there now. When the removal
// fails it is made again later in the run (logged).
bool removeDamageNote(const std::string& path);

}  // namespace vorn::platform
