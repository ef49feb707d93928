// A seam in the file layer for tests: the next few opens, reads, writes or removals of one file fail as
// the system would fail them (a full disk, an I/O error), so that what the stores do then can be tried
// without a broken disk. Nothing in the application sets a fault; with none set each check is one atomic
// load.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

enum class FileOperation {
    Open,
    Read,
    Write,
    ReadWrongBytes,  // a read that hands back bytes hands back wrong ones (a flipped bit; no error)
    Remove,          // an unlink of the file
    Rename,          // a rename of the file to another name
};

// The next `count` operations of the kind on the file at `path` fail with `error` (an errno value).
void injectFileFault(FileOperation operation, std::string path, int error, int count = 1);
void clearFileFaults();

// Asked by the file layer before each operation: the error to fail it with; none to go ahead.
std::optional<int> takeFileFault(FileOperation operation, std::string_view path);

}  // namespace vorn::platform
