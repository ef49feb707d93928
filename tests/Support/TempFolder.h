// A fresh temporary folder per test, removed afterwards, and a fixture that points the environment's
// data folder at one and runs the main loop on a manual clock.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Platform/Foundation/RunLoop.h"

namespace vorn::testing {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file below the folder, creating its parents; answers its path.
    std::string write(const std::string& name, const std::string& content) const;

  private:
    std::string path_;
};

// What a damaged or hostile data folder may hold where a stored file is expected.
enum class HostileFile {
    Pipe,              // a FIFO with no writer: a plain open waits for one for good
    LinkToZeroDevice,  // a link to /dev/zero: a plain read never ends
    Sparse2GB,         // claims 2 GB and takes no room on the disk
};
// Replaces whatever stands at `path` (its folder is made) with such a file.
void placeHostileFile(const std::string& path, HostileFile kind);
// Every kind, for tables of cases.
inline constexpr HostileFile kHostileFiles[] = {HostileFile::Pipe, HostileFile::LinkToZeroDevice,
                                                HostileFile::Sparse2GB};
const char* nameOf(HostileFile kind);

// The source tree (for fixtures under examples/ and tests/).
std::string sourcePath(const std::string& relative);

// Each test gets an empty data folder, the bundle folder it asks for (default: an empty one) and a main
// run loop on a manual clock; everything is put back afterwards.
class EnvironmentTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    void useBundle(const std::string& bundleFolder);

    platform::ManualClock& clock() { return *clock_; }
    TempFolder data_;
    TempFolder bundle_;
    // Where the manual clock starts; a fixture may change it before SetUp runs.
    platform::TimePoint clockOrigin_ = platform::ManualClock::kDefaultOrigin;

  private:
    platform::ManualClock* clock_ = nullptr;
};

}  // namespace vorn::testing
