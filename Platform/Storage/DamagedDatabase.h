// A database file that SQLite cannot use ("file is not a database", or pages that fail its checks) would
// lose every later write. Nothing reads the whole file at start, which would make every start slower as
// the file grows: damage shows when SQLite reports it on a statement, and only then is the file checked
// in full.
// - At the first open of a file in a run no other connection has it: damage reported while that
//   connection is set up (a file that is not a database, a damaged first page) or a note left by an
//   earlier run has the file checked at once, and a damaged one is replaced (ReplacedDatabase.h).
// - Damage a later statement meets is noted beside the file (once per run, with a log line): other
//   connections still use the file, so it is checked and replaced at the next run's first open.
// A file that cannot serve at all is known without SQLite opening it, which could wait for good or write
// into something that is not the application's: anything but a regular file (a folder, a pipe, a device,
// a link), a file this process cannot read and write, or a companion file SQLite opens beside it
// (`kCompanionSuffixes`) that is no regular file.
// A failure of the moment (an I/O error, a lock, memory) is never taken for damage: damage is what the
// file's bytes show alike on two readings, the second by a connection of its own. SQLite reports a read
// the system failed (EIO) as damage ("database disk image is malformed"), and quick_check lists a page it
// could not read among its findings: the error the system gave the connection's files tells them apart.
#pragma once

#include <string>
#include <string_view>

struct sqlite3;

namespace vorn::platform {

// The files SQLite keeps beside a database file, named by these suffixes of its path.
inline constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// What a look at a file found.
struct FileCheck {
    enum class Finding {
        serves,
        cannotServe,
        unread,  // a failure of the moment kept the file from being judged
    };
    Finding finding = Finding::serves;
    std::string what;  // what is wrong with the file, or what kept it from being read

    bool serves() const { return finding == Finding::serves; }
};

// SQLITE_CORRUPT or SQLITE_NOTADB, with any extended code.
bool isDamageCode(int code);
// Whether a system call on the connection's file or its log failed (an I/O error, a full disk): the
// error the default file system keeps with each file, which stays once set.
bool metSystemError(sqlite3* handle);
// The error (errno) the system last gave the connection's file or its log; 0 when none.
int systemErrorOf(sqlite3* handle);
// Whether the code a statement of the connection ended with reports damage of the file itself, not a
// read that failed in the system.
bool reportsDamage(sqlite3* handle, int code);
// True until an open of the path in the current data folder found the file serving or unusable: an
// open a failure of the moment kept from the file left it to the next one.
bool isFirstOpenOfRun(const std::string& path);
void noteFirstOpenDone(const std::string& path);
// Marks a file whose first open found it unusable (and not replaced): every later open of the run fails,
// since a connection would make an empty file there that the next start replaces, losing its writes.
void markUnusableForTheRun(const std::string& path);
bool isUnusableForTheRun(const std::string& path);
// Marks a file whose replacement stopped and that was put back in place (ReplacedDatabase.h): it serves
// as it stands for the rest of the run, and its noted damage is checked again at the next start only.
void putOffRepairForTheRun(const std::string& path);
bool isRepairPutOffForTheRun(const std::string& path);
// Whether the file and its companions can serve a connection; a missing file is made by the open. Only
// the kinds of the files are looked at, unless `probing`: then the file and its companions are also
// opened for reading and writing, which may be done only while no connection of this process has them
// (closing any descriptor of a file drops the process's locks on it). Only a refused access to them
// means they cannot serve; an open that fails otherwise leaves them unread.
FileCheck unusableFile(const std::string& path, bool probing);

// The note beside the file that damage was met in it (and, once its replacement began, where it went).
std::string damageNoteOf(const std::string& path);
// Whether an earlier statement noted damage in the file.
bool isDamageNoted(const std::string& path);
// Checks the file in full, for reading only (it and its log stay as they are): damage found is checked
// again by a connection of its own, and the file cannot serve only when both find damage. Damage found
// once and not again, or no damage, is a file that serves, and its note of damage goes; a check that
// fails for the moment (a lock among them) leaves the file unread and the note in place.
FileCheck confirmedDamage(const std::string& path);
// Notes that a statement met damage in the file, so that the next run checks it.
void noteDamage(const std::string& path, std::string_view message);

}  // namespace vorn::platform
