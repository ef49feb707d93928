// What a damaged database file still holds is kept: damage is most often in a few pages of one table
// (the response cache, rewritten all the time), and setting the whole file aside would lose the member's
// cart, favourites and forms with it.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace vorn::platform {

struct SalvageResult {
    std::vector<std::string> kept;  // tables copied whole, with every row
    std::vector<std::string> lost;  // tables that could not be read whole (or the whole file, "*")
};

// Copies every table of the damaged file that reads whole, with its indexes, into the fresh database
// open on `fresh`; a table that fails anywhere is left out entirely, so the application makes it anew.
// The damaged file is only read, never changed. Logs one line naming what was kept and what was lost.
// Each table is committed to the fresh file as it is copied, and then `afterEachTable` is called.
SalvageResult keepReadableTables(const std::string& damagedPath, sqlite3* fresh, const std::string& freshPath,
                                 const std::function<void()>& afterEachTable = {});

}  // namespace vorn::platform
