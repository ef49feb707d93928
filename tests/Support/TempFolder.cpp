/*
 * Makes and removes the temporary folders tests write in, plants files that are awkward to read,
 * and ties folders, environment and clock together for the fixture. The fixture's two folders are
 * members, so they exist before SetUp hands their paths to the environment. TearDown gives the
 * main loop its system clock back, and the folders go later, when the fixture object is destroyed.
 */
#include "tests/Support/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/FileManager.h"

namespace vorn::testing {

TempFolder::TempFolder() {
    // mkdtemp replaces the X's in place, so this must be a writable string; afterwards it holds
    // the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "vornia-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The overload taking an error code reports a failed removal there instead of throwing out of
    // a destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

std::string TempFolder::write(const std::string& name, const std::string& content) const {
    const std::string target = file(name);
    platform::FileManager::defaultManager().writeAtomically(target, content);
    return target;
}

void placeHostileFile(const std::string& path, HostileFile kind) {
    namespace fs = std::filesystem;
    // Errors here are dropped because the creation step decides: mkfifo and symlink both fail if
    // something still stands at the path.
    std::error_code ignored;
    fs::remove_all(path, ignored);
    fs::create_directories(fs::path(path).parent_path(), ignored);
    bool made = false;
    switch (kind) {
        case HostileFile::Pipe:
            made = ::mkfifo(path.c_str(), 0600) == 0;
            break;
        case HostileFile::LinkToZeroDevice:
            made = ::symlink("/dev/zero", path.c_str()) == 0;
            break;
        case HostileFile::Sparse2GB:
            // One byte is written, then truncate stretches the length to 2147483648 bytes.
            // Starting the product with off_t keeps it from being computed in int, where it would
            // overflow.
            made = platform::FileManager::defaultManager().writeAtomically(path, "x") &&
                   ::truncate(path.c_str(), off_t{2} * 1024 * 1024 * 1024) == 0;
            break;
    }
    if (!made) {
        throw std::runtime_error("cannot place a hostile file at " + path);
    }
}

const char* nameOf(HostileFile kind) {
    switch (kind) {
        case HostileFile::Pipe:
            return "a pipe";
        case HostileFile::LinkToZeroDevice:
            return "a link to /dev/zero";
        case HostileFile::Sparse2GB:
            return "a sparse 2 GB file";
    }
    return "";
}

std::string sourcePath(const std::string& relative) {
    const char* root = std::getenv("VORN_SOURCE_DIR");
    // The environment variable, read at each call, wins over the path compiled in.
    return std::string(root ? root : VORN_SOURCE_DIR) + "/" + relative;
}

void EnvironmentTest::SetUp() {
    platform::Environment::configure(bundle_.path(), data_.path());
    clock_ = &platform::RunLoop::main().useManualClock(clockOrigin_);
}

void EnvironmentTest::TearDown() {
    platform::RunLoop::main().useSystemClock();
    // From here until the next SetUp, clock() would dereference null.
    clock_ = nullptr;
}

void EnvironmentTest::useBundle(const std::string& bundleFolder) {
    platform::Environment::configure(bundleFolder, data_.path());
}

}  // namespace vorn::testing
