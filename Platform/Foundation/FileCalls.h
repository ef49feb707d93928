// The system's file calls as the file layer and the log make them: each goes through the test seam of
// FileFaults.h first, which may fail it as the system would. `path` names the file for the seam.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn::platform {

// A descriptor closed when it goes (none when negative).
struct OpenFile {
    explicit OpenFile(int opened) : descriptor(opened) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();
    const int descriptor;
};

// open(2); -1 with errno set when it fails.
int openFile(const std::string& path, int flags, mode_t mode = 0);
// read(2) of at most `size` bytes.
ssize_t readSome(int descriptor, std::string_view path, char* buffer, std::size_t size);
// Writes every byte, going on after an interrupted or a partial write; answers how many were written:
// all of them unless a write failed (errno then says why).
std::size_t writeFully(int descriptor, std::string_view path, std::string_view bytes);
// unlink(2); false with errno set when it fails.
bool removeFile(const std::string& path);
// rename(2) of `from` to `to`; false with errno set when it fails.
bool renameFile(const std::string& from, const std::string& to);

}  // namespace vorn::platform
