#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/LogFile.h"
#include "tests/Support/TempFolder.h"

namespace vorn::platform {
namespace {

std::string contents(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LogFile, LinesGoToTheFileUntilSentBackAndAFileThatCannotOpenChangesNothing) {
    const vorn::testing::TempFolder folder;
    const std::string log = folder.write("vornia.log", "the last run's lines\n");
    ASSERT_TRUE(logToFile(log));
    logLine("network: reachable");
    logFormat("%@ is larger than %d bytes", "a.png", 16);

    EXPECT_FALSE(logToFile(folder.file("no folder/vornia.log")));
    logLine("still in the file");
    ASSERT_TRUE(logToFile(""));
    logLine("on the error stream again");

    EXPECT_EQ(contents(log), "network: reachable\na.png is larger than 16 bytes\nstill in the file\n");
}

}  // namespace
}  // namespace vorn::platform
