// A database file that cannot serve (DamagedDatabase.h) is replaced by a fresh one holding every table
// that still reads whole in it (SalvagedTables.h), in steps that a kill at any point leaves for the next
// start to finish, so that no table that still reads is lost:
// 1. the damage note beside the file names the copy the file is about to become;
// 2. the file is moved aside to that name, then its companion files beside the copy (one that is no
//    regular file under a name SQLite never opens);
// 3. the fresh file is built under a temporary name, marked in its header (SQLite's application id) as
//    made from that copy once complete, and only then moved into place;
// 4. the note is removed (DamageNote.h: tried again while the run lasts when that fails), and an empty
//    log and shared-memory file a killed reading left beside the copy go with it.
// The replacement is finished only when its note is gone. A first open that finds a note naming a copy
// that exists reads the header of the file in place: one that carries the copy's mark is the finished
// replacement, which a run may have written to while the note stayed, and is kept (the note goes now);
// anything else (nothing, a file an earlier version put there unmarked, one copied from the application
// bundle meanwhile) is set aside, never removed, and steps 2 to 4 are done again from the copy. A note or
// a header that cannot be read for the moment leaves everything as it is.
// Only a table that does not read is lost. A replacement that stops (an I/O error or a full disk at any
// open, read, write or sync of the copy or the fresh file, readings of the copy that disagree, a rename
// into place that fails), whether begun now or made again after a kill, puts the file back in place as it
// was, its note a plain note of damage again: the run goes on with the file as it stands (its tables that
// read serve), no open of the run tries the replacement again, and the next start makes it. Only a file
// that cannot be put back either leaves the replacement unfinished, as a kill would: the copy and its note
// stay, this run has no database, and the next start builds the fresh file again. The copy is only ever
// read through regular files at its companions' names. The file is set aside as the start found it: it is
// only ever read, never checkpointed, before it goes (DatabaseReading.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Platform/Storage/DamagedDatabase.h"

namespace vorn::platform {

// Before the first connection of a run to the file: finishes a replacement a stopped run began, then
// replaces the file when it cannot serve or its noted damage proves real. Whether a file that can serve
// stands at the path: one that cannot (logged) for this run, a replacement left unfinished among them;
// or unread when a failure of the moment kept the file from being judged, which leaves it as it is.
FileCheck readyForFirstOpen(const std::string& path);
// After damage showed while the first connection was set up (that connection closed again): checks the
// file in full and replaces it when it is damaged. Cannot serve (logged) when it was moved aside and no
// fresh file could take its place; unread as above.
FileCheck replaceIfDamaged(const std::string& path);

// Called with the name of each step of a replacement once it is done ("replacement noted", "file set
// aside", "companions set aside", "table copied" after each table, "fresh file built", "fresh file in
// place"): a test ends the process there to show that a kill at that step loses nothing.
void observeReplacementSteps(std::function<void(std::string_view step)> observer);

}  // namespace vorn::platform
