#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/LogFile.h"
#include "tests/Support/TempFolder.h"

namespace vorn::platform {
namespace {

namespace fs = std::filesystem;

std::string contents(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

unsigned modeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(LogFile, LinesGoToTheFileUntilSentBackAndAFileThatCannotOpenChangesNothing) {
    const vorn::testing::TempFolder folder;
    const std::string log = folder.write("vornia.log", "the last run's lines\n");
    ASSERT_EQ(logToFile(log), std::nullopt);
    logLine("network: reachable");
    logFormat("%@ is larger than %d bytes", "a.png", 16);

    EXPECT_NE(logToFile(folder.file("no folder/vornia.log")), std::nullopt);
    logLine("still in the file");
    logToErrorStream();
    logLine("on the error stream again");

    EXPECT_EQ(contents(log), "network: reachable\na.png is larger than 16 bytes\nstill in the file\n");
}

// An earlier run's log, left readable by others and with a second name elsewhere, is replaced by a new
// file of the owner's only: the run's lines are never more readable than the rest of the data folder,
// and the file's other name keeps what it held.
TEST(LogFile, AnEarlierLogIsReplacedByANewOwnerOnlyFile) {
    const vorn::testing::TempFolder folder;
    const std::string log = folder.write("vornia.log", "the last run's lines\n");
    ::chmod(log.c_str(), 0644);
    const std::string otherName = folder.file("kept.txt");
    ASSERT_EQ(::link(log.c_str(), otherName.c_str()), 0);

    ASSERT_EQ(logToFile(log), std::nullopt);
    logLine("this run");
    logToErrorStream();

    EXPECT_EQ(contents(log), "this run\n");
    EXPECT_EQ(modeOf(log), 0600u);
    EXPECT_EQ(contents(otherName), "the last run's lines\n");
    EXPECT_EQ(modeOf(otherName), 0644u);
}

// Whatever else stands at the log's name is neither followed, opened nor waited on: the log stays on
// the error stream, and the call says why.
TEST(LogFile, ALinkAPipeOrAFolderAtTheLogsNameIsLeftAsItIsAndTheLinesStayOnTheErrorStream) {
    const vorn::testing::TempFolder person;
    const std::string letter = person.write("letter.txt", "the person's own words");
    ::chmod(letter.c_str(), 0644);
    const struct {
        const char* what;
        std::function<void(const std::string& at)> plant;
        const char* why;
    } cases[] = {
        {"a link to a file", [&](const std::string& at) { fs::create_symlink(letter, at); }, "is a link"},
        {"a link leading nowhere",
         [&](const std::string& at) { fs::create_symlink(person.file("nothing"), at); }, "is a link"},
        {"a pipe", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         "no regular file"},
        {"a folder", [](const std::string& at) { fs::create_directory(at); }, "no regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const vorn::testing::TempFolder data;
        const std::string log = data.file("vornia.log");
        c.plant(log);
        const fs::file_type planted = fs::symlink_status(log).type();
        // A reader held on a pipe: a log that opened it would not wait, but write into it.
        const int reader =
            planted == fs::file_type::fifo ? ::open(log.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;

        ::testing::internal::CaptureStderr();
        const auto problem = logToFile(log);
        logLine("a line of the run");
        const std::string errors = ::testing::internal::GetCapturedStderr();
        logToErrorStream();

        ASSERT_NE(problem, std::nullopt);
        EXPECT_NE(problem->find(log), std::string::npos) << *problem;
        EXPECT_NE(problem->find(c.why), std::string::npos) << *problem;
        EXPECT_EQ(errors, "a line of the run\n");
        EXPECT_EQ(fs::symlink_status(log).type(), planted);
        EXPECT_EQ(contents(letter), "the person's own words");
        EXPECT_EQ(modeOf(letter), 0644u);
        EXPECT_FALSE(fs::exists(person.file("nothing")));
        if (reader >= 0) {
            char byte = 0;
            EXPECT_LE(::read(reader, &byte, 1), 0) << "the log was written into the pipe";
            ::close(reader);
        }
    }
}

}  // namespace
}  // namespace vorn::platform
