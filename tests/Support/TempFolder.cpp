#include "tests/Support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/FileManager.h"

namespace vorn::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornia-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

std::string TempFolder::write(const std::string& name, const std::string& content) const {
    const std::string target = file(name);
    platform::FileManager::defaultManager().writeAtomically(target, content);
    return target;
}

std::string sourcePath(const std::string& relative) {
    const char* root = std::getenv("VORN_SOURCE_DIR");
    return std::string(root ? root : VORN_SOURCE_DIR) + "/" + relative;
}

void EnvironmentTest::SetUp() {
    platform::Environment::configure(bundle_.path(), data_.path());
    clock_ = &platform::RunLoop::main().useManualClock(clockOrigin_);
}

void EnvironmentTest::TearDown() {
    platform::RunLoop::main().useSystemClock();
    clock_ = nullptr;
}

void EnvironmentTest::useBundle(const std::string& bundleFolder) {
    platform::Environment::configure(bundleFolder, data_.path());
}

}  // namespace vorn::testing
