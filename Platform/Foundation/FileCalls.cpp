/*
 * A matching fault ends a wrapper before its system call: errno is set and the wrapper's own
 * failure result returned, so callers take one path for injected and real errors. ReadWrongBytes
 * instead lets the read run and alters what it brought.
 */
#include "Platform/Foundation/FileCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "Platform/Foundation/FileFaults.h"

namespace vorn::platform {

OpenFile::~OpenFile() {
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

int openFile(const std::string& path, int flags, mode_t mode) {
    if (const auto fault = takeFileFault(FileOperation::Open, path)) {
        errno = *fault;
        return -1;
    }
    return ::open(path.c_str(), flags, mode);
}

ssize_t readSome(int descriptor, std::string_view path, char* buffer, std::size_t size) {
    if (const auto fault = takeFileFault(FileOperation::Read, path)) {
        errno = *fault;
        return -1;
    }
    const ssize_t count = ::read(descriptor, buffer, size);
    // Asked only once bytes have arrived, so a read at the end of the file does not use the fault
    // up.
    if (count > 0 && takeFileFault(FileOperation::ReadWrongBytes, path)) {
        buffer[0] ^= 0x5a;
    }
    return count;
}

std::size_t writeFully(int descriptor, std::string_view path, std::string_view bytes) {
    std::size_t total = 0;
    while (total < bytes.size()) {
        // Asked on each pass, so a fault can also strike after a partial write; total then tells
        // how much was written.
        if (const auto fault = takeFileFault(FileOperation::Write, path)) {
            errno = *fault;
            return total;
        }
        const ssize_t written = ::write(descriptor, bytes.data() + total, bytes.size() - total);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return total;
        }
        total += static_cast<std::size_t>(written);
    }
    return total;
}

bool removeFile(const std::string& path) {
    if (const auto fault = takeFileFault(FileOperation::Remove, path)) {
        errno = *fault;
        return false;
    }
    return ::unlink(path.c_str()) == 0;
}

bool renameFile(const std::string& from, const std::string& to) {
    // Matched by the old path: a Rename fault set for the new one does not fire here.
    if (const auto fault = takeFileFault(FileOperation::Rename, from)) {
        errno = *fault;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace vorn::platform
