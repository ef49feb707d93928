// For the tests of database files in a data folder: runs, the files beside a database, and child
// processes that end part-way or run as an ordinary user.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/Support/TempFolder.h"

namespace vorn::testing {

// The files of the folder whose names start with `prefix`.
inline std::vector<std::string> filesStartingWith(const TempFolder& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& name :
         platform::FileManager::defaultManager().contentsOfDirectory(folder.path())) {
        if (name.rfind(prefix, 0) == 0) {
            found.push_back(folder.file(name));
        }
    }
    return found;
}

// A new run in the same data folder: every file counts as not yet opened.
inline void startAnotherRun(const TempFolder& folder) {
    platform::Environment::configure(folder.path(), folder.path());
}

// The user a child runs as when this process is root, which no file mode holds back.
inline constexpr uid_t kOrdinaryUser = 65534;

// Gives a file or folder to the ordinary user when this process is root (it is already this user's).
inline void handToOrdinaryUser(const std::string& path) {
    if (::geteuid() == 0) {
        EXPECT_EQ(::chown(path.c_str(), kOrdinaryUser, kOrdinaryUser), 0) << path;
    }
}

// Runs `work` in a child process, as the ordinary user when `asOrdinaryUser` and this process is root;
// answers the child's exit status (what `work` answers, or the code it ended with), -1 when it was
// killed. The child ends with `_exit`, as a killed process would, running no clean-up of the test's.
inline int exitStatusOfChild(const std::function<int()>& work, bool asOrdinaryUser = false) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (asOrdinaryUser && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0)) {
            ::_exit(120);
        }
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vorn::testing
