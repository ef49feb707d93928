// What a damaged database file still holds is kept: damage is most often in a few pages of one table
// (the response cache, rewritten all the time), and setting the whole file aside would lose the member's
// cart, favourites and forms with it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace vorn::platform {

struct SalvageResult {
    std::vector<std::string> kept;  // tables copied whole, with every row
    std::vector<std::string> lost;  // tables that could not be read whole (or the whole file, "*")
};

// Copies every table of the damaged file that reads whole, with its indexes, into the fresh database
// open on `fresh`; a table that does not read (damage in it, or rows the fresh file refuses at every
// try) on two readings, the second by a connection of its own, is left out entirely, so the application
// makes it anew. The damaged file is only read, never changed. Each table is committed to the fresh file
// as it is copied, and then `afterEachTable` is called; at the end a last reading of the damaged file
// must find its schema and each kept table's rows as the fresh file holds them.
// Answers what was kept and lost, with a log line naming them, once that reading agrees. None (logged)
// when anything else failed (a write or commit of the fresh file, a read of the damaged one that is not
// its damage, two readings that disagree): the fresh file is then no replacement, and nothing of it may
// be used.
std::optional<SalvageResult> keepReadableTables(const std::string& damagedPath, sqlite3* fresh,
                                                const std::string& freshPath,
                                                const std::function<void()>& afterEachTable = {});

}  // namespace vorn::platform
