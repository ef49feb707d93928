/*
 * Puts a layer between SQLite and its default file system that passes requests on and makes chosen
 * opens, reads, writes or syncs fail. The constructor registers the layer as the default, so
 * connections opened afterwards without naming a file system go through it; a test then arms a
 * fault, runs statements and can ask whether it struck. Faults act at two levels: in the file
 * methods SQLite calls, and in the system calls beneath the default file system, so that the
 * latter meets a real errno. The system call hooks find their object through one global pointer,
 * so only one object may live at a time. Connections must be closed before it goes, since their
 * files point to its method table.
 */
#include "tests/Storage/FaultyVfs.h"

#include <fcntl.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace vorn::testing {

// SQLite knows a file only by a pointer to its sqlite3_file, so base must stay the first member
// for the casts between the two types to hold.
struct FaultyVfs::File {
    sqlite3_file base;
    FaultyVfs* owner;
    sqlite3_file* real;
};

namespace {

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<FaultyVfs::File*>(file)->real;
}

// The system calls of the default file system carry no data of their caller's: the one that lives.
FaultyVfs* living = nullptr;

// The length is compared first because the subtraction would wrap around for a text shorter than
// the suffix. An empty suffix matches every text.
bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

// The default file system is looked up before this one is registered; afterwards the same lookup
// would answer this object and requests would go round in a circle.
FaultyVfs::FaultyVfs() : real_(sqlite3_vfs_find(nullptr)) {
    vfs_ = *real_;
    // SQLite allocates this many bytes for each open file: the wrapper, followed by the room the
    // default file system needs for its own file object.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.zName = "faulty";
    // The callbacks are plain function pointers and cannot capture anything, so the object travels
    // with the file system structure.
    vfs_.pAppData = this;
    vfs_.xOpen = &FaultyVfs::open;
    // Every other request of the file system goes straight to the default one, handed its own object.
    vfs_.xDelete = [](sqlite3_vfs* vfs, const char* name, int sync) {
        return of(vfs).real_->xDelete(of(vfs).real_, name, sync);
    };
    vfs_.xAccess = [](sqlite3_vfs* vfs, const char* name, int flags, int* result) {
        return of(vfs).real_->xAccess(of(vfs).real_, name, flags, result);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size, char* out) {
        return of(vfs).real_->xFullPathname(of(vfs).real_, name, size, out);
    };
    vfs_.xDlOpen = nullptr;
    vfs_.xDlError = nullptr;
    vfs_.xDlSym = nullptr;
    vfs_.xDlClose = nullptr;
    vfs_.xRandomness = [](sqlite3_vfs* vfs, int size, char* out) {
        return of(vfs).real_->xRandomness(of(vfs).real_, size, out);
    };
    vfs_.xSleep = [](sqlite3_vfs* vfs, int microseconds) {
        // Adds up the time SQLite asked for, not the time that passed: two requests of 1000
        // microseconds count as 2000.
        of(vfs).slept_ += std::chrono::microseconds(microseconds);
        return of(vfs).real_->xSleep(of(vfs).real_, microseconds);
    };
    vfs_.xCurrentTime = [](sqlite3_vfs* vfs, double* now) {
        return of(vfs).real_->xCurrentTime(of(vfs).real_, now);
    };
    vfs_.xGetLastError = [](sqlite3_vfs* vfs, int size, char* out) {
        return of(vfs).real_->xGetLastError(of(vfs).real_, size, out);
    };
    vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* vfs, sqlite3_int64* now) {
        return of(vfs).real_->xCurrentTimeInt64(of(vfs).real_, now);
    };
    vfs_.xSetSystemCall = [](sqlite3_vfs* vfs, const char* name, sqlite3_syscall_ptr call) {
        return of(vfs).real_->xSetSystemCall(of(vfs).real_, name, call);
    };
    vfs_.xGetSystemCall = [](sqlite3_vfs* vfs, const char* name) {
        return of(vfs).real_->xGetSystemCall(of(vfs).real_, name);
    };
    vfs_.xNextSystemCall = [](sqlite3_vfs* vfs, const char* name) {
        return of(vfs).real_->xNextSystemCall(of(vfs).real_, name);
    };

    // SQLite checks the version before it uses the later methods: the shared memory ones, which
    // WAL mode needs, come with version 2, and xFetch and xUnfetch with version 3.
    methods_.iVersion = 3;
    // Closes the inner file only; the memory of both belongs to SQLite.
    methods_.xClose = [](sqlite3_file* file) {
        return realOf(file)->pMethods->xClose(realOf(file));
    };
    methods_.xRead = &FaultyVfs::read;
    methods_.xWrite = &FaultyVfs::write;
    methods_.xTruncate = [](sqlite3_file* file, sqlite3_int64 size) {
        return realOf(file)->pMethods->xTruncate(realOf(file), size);
    };
    methods_.xSync = &FaultyVfs::sync;
    methods_.xFileSize = [](sqlite3_file* file, sqlite3_int64* size) {
        return realOf(file)->pMethods->xFileSize(realOf(file), size);
    };
    methods_.xLock = [](sqlite3_file* file, int level) {
        return realOf(file)->pMethods->xLock(realOf(file), level);
    };
    methods_.xUnlock = [](sqlite3_file* file, int level) {
        return realOf(file)->pMethods->xUnlock(realOf(file), level);
    };
    methods_.xCheckReservedLock = [](sqlite3_file* file, int* result) {
        return realOf(file)->pMethods->xCheckReservedLock(realOf(file), result);
    };
    methods_.xFileControl = [](sqlite3_file* file, int operation, void* argument) {
        return realOf(file)->pMethods->xFileControl(realOf(file), operation, argument);
    };
    methods_.xSectorSize = [](sqlite3_file* file) {
        return realOf(file)->pMethods->xSectorSize(realOf(file));
    };
    methods_.xDeviceCharacteristics = [](sqlite3_file* file) {
        return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
    };
    methods_.xShmMap = [](sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
        return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, memory);
    };
    methods_.xShmLock = [](sqlite3_file* file, int offset, int count, int flags) {
        return realOf(file)->pMethods->xShmLock(realOf(file), offset, count, flags);
    };
    methods_.xShmBarrier = [](sqlite3_file* file) {
        realOf(file)->pMethods->xShmBarrier(realOf(file));
    };
    methods_.xShmUnmap = [](sqlite3_file* file, int deleteFlag) {
        return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
    };
    // Pages are read, never mapped, so that every read passes the fault.
    methods_.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** page) {
        *page = nullptr;
        // Success with a null page tells SQLite that no mapping is available, and it falls back to
        // xRead.
        return SQLITE_OK;
    };
    methods_.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) {
        return SQLITE_OK;
    };
    // The 1 makes this the default file system.
    sqlite3_vfs_register(&vfs_, 1);
    // Set before the hooks go in, because they use this pointer without checking it.
    living = this;
    // The present call is saved before it is replaced; saved afterwards, it would be the hook
    // itself, which would then call itself without end.
    realOpenCall_ = real_->xGetSystemCall(real_, "open");
    real_->xSetSystemCall(real_, "open", reinterpret_cast<sqlite3_syscall_ptr>(&FaultyVfs::openSystemCall));
    // Whichever of these the default file system reads pages with.
    realPreadCall_ = real_->xGetSystemCall(real_, "pread");
    realPread64Call_ = real_->xGetSystemCall(real_, "pread64");
    realReadCall_ = real_->xGetSystemCall(real_, "read");
    real_->xSetSystemCall(real_, "pread", reinterpret_cast<sqlite3_syscall_ptr>(&FaultyVfs::preadSystemCall));
    real_->xSetSystemCall(real_, "pread64",
                          reinterpret_cast<sqlite3_syscall_ptr>(&FaultyVfs::pread64SystemCall));
    real_->xSetSystemCall(real_, "read", reinterpret_cast<sqlite3_syscall_ptr>(&FaultyVfs::readSystemCall));
}

// Undoes the constructor: the hooks are taken out before the pointer they rely on is cleared, and
// the former file system is made the default again.
FaultyVfs::~FaultyVfs() {
    for (const char* call : {"open", "pread", "pread64", "read"}) {
        real_->xSetSystemCall(real_, call, nullptr);  // the default call again
    }
    living = nullptr;
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
}

void FaultyVfs::failAt(Fault fault, int count, bool lasting) {
    // An interval of 0 means no repeats. This call also clears lasting_, so the flag has to be set
    // after it.
    failAtIntervals(fault, count, 0, 1);
    lasting_ = lasting;
}

// Arms a fault and starts all counts afresh, so a count of 1 means the next request of that kind.
// With count 3, every 2 and times 3, requests 3, 5 and 7 fail and the ninth passes.
void FaultyVfs::failAtIntervals(Fault fault, int count, int every, int times) {
    fault_ = fault;
    at_ = count;
    every_ = every;
    times_ = times;
    lasting_ = false;
    struck_ = false;
    reads_ = 0;
    opens_ = 0;
    writes_ = 0;
    syncs_ = 0;
}

// Works apart from the counted fault, which stays armed as it was, but both report through
// struck_.
void FaultyVfs::failOpenForWriting(std::string suffix) {
    openForWritingToFail_ = std::move(suffix);
    struck_ = false;
}

int FaultyVfs::openSystemCall(const char* path, int flags, int mode) {
    FaultyVfs& self = *living;
    // The mask leaves only the access mode, so O_RDWR with O_CREAT counts as opening for writing,
    // and an open for reading passes.
    if (!self.openForWritingToFail_.empty() && (flags & O_ACCMODE) != O_RDONLY &&
        endsWith(path, self.openForWritingToFail_)) {
        // Cleared before failing, so only one open is refused and a later one of the same file
        // goes through.
        self.openForWritingToFail_.clear();
        self.struck_ = true;
        errno = EIO;
        return -1;
    }
    // SQLite keeps system calls under one generic pointer type; the call must be cast back to its
    // real signature before it is used.
    return reinterpret_cast<int (*)(const char*, int, int)>(self.realOpenCall_)(path, flags, mode);
}

// Uses up the request made by read, so one armed read fails at most one system call, and sets
// errno as a failing disk would.
bool FaultyVfs::failsThisSystemRead() {
    if (!living->failSystemRead_) {
        return false;
    }
    living->failSystemRead_ = false;
    errno = EIO;
    return true;
}

ssize_t FaultyVfs::preadSystemCall(int descriptor, void* buffer, size_t size, off_t offset) {
    return failsThisSystemRead() ? -1
                                 : reinterpret_cast<ssize_t (*)(int, void*, size_t, off_t)>(
                                       living->realPreadCall_)(descriptor, buffer, size, offset);
}

ssize_t FaultyVfs::pread64SystemCall(int descriptor, void* buffer, size_t size, off_t offset) {
    return failsThisSystemRead() ? -1
                                 : reinterpret_cast<ssize_t (*)(int, void*, size_t, off_t)>(
                                       living->realPread64Call_)(descriptor, buffer, size, offset);
}

ssize_t FaultyVfs::readSystemCall(int descriptor, void* buffer, size_t size) {
    return failsThisSystemRead() ? -1
                                 : reinterpret_cast<ssize_t (*)(int, void*, size_t)>(living->realReadCall_)(
                                       descriptor, buffer, size);
}

// Counts the request and answers whether it is to fail. The counter goes up even when another kind
// of fault is armed, and each kind of request has its own, so writes do not bring a read fault
// nearer.
bool FaultyVfs::strikes(Fault kind, int& counter) {
    ++counter;
    // The read method asks for failedRead whichever of the three read faults is armed, and sorts
    // them out itself once one strikes.
    const bool matches = kind == fault_ || (kind == Fault::failedRead &&
                                            (fault_ == Fault::wrongBytes || fault_ == Fault::failedDiskRead));
    // Covers only the repeats after the first strike. With at_ 3, every_ 2 and times_ 3, request 7
    // gives 4 / 2 = 2, still below 3, while request 9 gives 3 and passes.
    const bool repeated =
        every_ > 0 && counter > at_ && (counter - at_) % every_ == 0 && (counter - at_) / every_ < times_;
    // Request number at_ itself always fails when the kind matches; later ones fail only if the
    // fault is lasting or falls on an interval.
    if (!matches || counter < at_ || (counter > at_ && !lasting_ && !repeated)) {
        return false;
    }
    struck_ = true;
    return true;
}

int FaultyVfs::open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyVfs& self = of(vfs);
    auto* wrapper = reinterpret_cast<File*>(file);
    // SQLite closes a file whose open failed only if its methods are set, so they stay null until
    // the inner file has its own.
    wrapper->base.pMethods = nullptr;
    wrapper->owner = &self;
    // The inner file object starts right behind the wrapper, in the space reserved through
    // szOsFile.
    wrapper->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<std::byte*>(file) + sizeof(File));
    if (self.strikes(Fault::failedOpen, self.opens_)) {
        return SQLITE_IOERR;
    }
    const int code = self.real_->xOpen(self.real_, name, wrapper->real, flags, outFlags);
    // The inner file's methods decide here, not the result code: a failed open that still set them
    // has to be closed through the wrapper.
    if (wrapper->real->pMethods) {
        wrapper->base.pMethods = &self.methods_;
    }
    return code;
}

int FaultyVfs::write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    FaultyVfs& self = *reinterpret_cast<File*>(file)->owner;
    // Fails before the inner file is touched, so no part of the refused write reaches it.
    if (self.strikes(Fault::failedWrite, self.writes_)) {
        return SQLITE_IOERR_WRITE;
    }
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}

int FaultyVfs::sync(sqlite3_file* file, int flags) {
    FaultyVfs& self = *reinterpret_cast<File*>(file)->owner;
    // The inner sync is not run, but data written earlier has already been handed to the default
    // file system.
    if (self.strikes(Fault::failedSync, self.syncs_)) {
        return SQLITE_IOERR_FSYNC;
    }
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}

// Handles the three read faults. A plain failure is answered here without reading, a disk failure
// is provoked in the system call below, and wrong bytes come from a real read that is then
// altered.
int FaultyVfs::read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    FaultyVfs& self = *reinterpret_cast<File*>(file)->owner;
    if (!self.strikes(Fault::failedRead, self.reads_)) {
        return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
    }
    if (self.fault_ == Fault::failedRead) {
        return SQLITE_IOERR_READ;
    }
    if (self.fault_ == Fault::failedDiskRead) {
        // Raised only around this one inner read, so that other system reads do not meet it.
        self.failSystemRead_ = true;
        const int code = realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
        // Lowered again in case the inner read made none of the hooked calls; otherwise a later
        // read would fail in its place.
        self.failSystemRead_ = false;
        return code;
    }
    const int code = realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (int i = 0; i < amount; ++i) {
        // XOR with a value other than zero changes every byte, for example 0x00 to 0x5A and 0xFF
        // to 0xA5. The result code stays that of the real read, so SQLite is told of no error and
        // has to notice the damage from the content.
        bytes[i] ^= 0x5A;
    }
    return code;
}

}  // namespace vorn::testing
