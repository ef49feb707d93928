// An SQLite file system in front of the default one, registered as the default while it lives, that
// counts what SQLite asks of the files and makes one chosen request go wrong: a failure of the moment,
// as a disk or a network file system can show once. Only one lives at a time.
#pragma once

#include <sqlite3.h>
#include <sys/types.h>

#include <chrono>
#include <string>

namespace vorn::testing {

class FaultyVfs {
  public:
    enum class Fault {
        none,
        failedRead,   // the read answers SQLITE_IOERR_READ
        wrongBytes,   // the read answers success with every byte changed
        failedOpen,   // the open of a file answers SQLITE_IOERR
        failedWrite,  // the write answers SQLITE_IOERR_WRITE
        failedSync,   // the sync (fsync or fdatasync) answers SQLITE_IOERR_FSYNC
        // The read's system call fails with EIO, as on a disk that fails for a moment: the default file
        // system answers SQLITE_IOERR_CORRUPTFS, which SQLite reports as "database disk image is
        // malformed" (and quick_check as a page it was unable to get).
        failedDiskRead,
    };

    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // From now on, the `count`-th request of the fault's kind (reads for a read fault, opens for an open
    // fault, writes for a write fault, syncs for a sync fault; 1 is the next) goes wrong, once, or every time
    // from then on when `lasting`. The counts start again from zero.
    void failAt(Fault fault, int count, bool lasting = false);
    // The `count`-th request of the fault's kind goes wrong, and every `every`-th after it, `times` in
    // all: a disk that fails now and then for a short while.
    void failAtIntervals(Fault fault, int count, int every, int times);
    // The next system call that opens a file whose path ends with `suffix` for writing fails with EIO,
    // once: the default file system then opens the file, its log or its shared memory for reading only.
    void failOpenForWriting(std::string suffix);
    // The reads, opens, writes and syncs asked for since the last `failAt`.
    int reads() const { return reads_; }
    int opens() const { return opens_; }
    int writes() const { return writes_; }
    int syncs() const { return syncs_; }
    // How long SQLite slept through this file system since it was made (a busy wait sleeps in steps).
    std::chrono::microseconds slept() const { return slept_; }
    // Whether the fault has struck.
    bool struck() const { return struck_; }

    // An open file as SQLite holds it: the default file system's own file follows it.
    struct File;

  private:
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset);
    static int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset);
    static int sync(sqlite3_file* file, int flags);
    static int openSystemCall(const char* path, int flags, int mode);
    static ssize_t preadSystemCall(int descriptor, void* buffer, size_t size, off_t offset);
    static ssize_t pread64SystemCall(int descriptor, void* buffer, size_t size, off_t offset);
    static ssize_t readSystemCall(int descriptor, void* buffer, size_t size);
    // Whether the system call now made is the one to fail with EIO (once).
    static bool failsThisSystemRead();
    static FaultyVfs& of(sqlite3_vfs* vfs) { return *static_cast<FaultyVfs*>(vfs->pAppData); }
    bool strikes(Fault kind, int& counter);

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    Fault fault_ = Fault::none;
    int at_ = 0;
    bool lasting_ = false;
    int every_ = 0;  // 0: no repeat
    int times_ = 0;
    bool struck_ = false;
    int reads_ = 0;
    int opens_ = 0;
    int writes_ = 0;
    int syncs_ = 0;
    std::chrono::microseconds slept_{0};
    sqlite3_syscall_ptr realOpenCall_ = nullptr;
    sqlite3_syscall_ptr realPreadCall_ = nullptr;
    sqlite3_syscall_ptr realPread64Call_ = nullptr;
    sqlite3_syscall_ptr realReadCall_ = nullptr;
    bool failSystemRead_ = false;       // set while the default file system makes a read that is to fail
    std::string openForWritingToFail_;  // a path suffix; empty when no such open is to fail
};

}  // namespace vorn::testing
