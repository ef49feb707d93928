// A read that fails for the moment, with no file system to break: a child process for which one file
// cannot be opened (EACCES: the file's mode is 0, and the child runs as an ordinary user, whom no mode
// holds back less, when the test runs as root), while the folders down to it are the child's, so it may
// remove or replace the file as it likes. The parent looks at what the child left.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/Storage/DatabaseFolder.h"

namespace vorn::testing {

// Runs `work` in such a child for `file`, below `folder`; answers the child's exit status (what `work`
// answers). The file's mode is put back after.
inline int exitStatusWhileUnreadable(const std::string& folder, const std::string& file,
                                     const std::function<int()>& work) {
    handToOrdinaryUser(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        handToOrdinaryUser(entry.path().string());
    }
    EXPECT_EQ(::chmod(file.c_str(), 0), 0);
    const int status = exitStatusOfChild(work, true);
    EXPECT_EQ(::chmod(file.c_str(), S_IRUSR | S_IWUSR), 0);
    return status;
}

}  // namespace vorn::testing
