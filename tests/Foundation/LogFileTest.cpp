#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "Platform/Foundation/FileFaults.h"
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

// A full disk: the lines the log file does not take go to the error stream, after one line saying why,
// until the file takes one again, which the error stream hears once and the file notes.
TEST(LogFile, LinesTheFileDoesNotTakeGoToTheErrorStreamUntilItTakesOneAgain) {
    const vorn::testing::TempFolder folder;
    const std::string log = folder.file("vornia.log");
    ASSERT_EQ(logToFile(log), std::nullopt);
    logLine("before");
    injectFileFault(FileOperation::Write, log, ENOSPC, 2);
    ::testing::internal::CaptureStderr();
    logLine("login: demo");
    logLine("user defaults not saved");
    logLine("after");
    logLine("and on");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    logToErrorStream();
    clearFileFaults();

    EXPECT_EQ(errors, "the log cannot be written to " + log +
                          ": No space left on device; its lines follow here until it can\n"
                          "login: demo\nuser defaults not saved\n"
                          "the log is written to " +
                          log + " again\n");
    EXPECT_EQ(
        contents(log),
        "before\n(2 lines of the log went to the error stream: No space left on device)\nafter\nand on\n");
}

// The same with the file size limit of the system in a child process: the line the limit cuts short is
// ended before the file takes the next one.
TEST(LogFile, ALineTheFileTakesOnlyPartOfIsEndedBeforeTheNextOne) {
    const vorn::testing::TempFolder folder;
    const std::string log = folder.file("vornia.log");
    // The error stream is a pipe, which the size limit of files leaves alone.
    int errorPipe[2];
    ASSERT_EQ(::pipe(errorPipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errorPipe[1], STDERR_FILENO);
        ::signal(SIGXFSZ, SIG_IGN);
        if (logToFile(log)) {
            ::_exit(2);
        }
        const rlimit tenBytes{10, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &tenBytes);
        logLine("0123456789 cut here");
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        logLine("whole");
        ::_exit(0);
    }
    ::close(errorPipe[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string errors;
    char chunk[4096];
    for (ssize_t count; (count = ::read(errorPipe[0], chunk, sizeof chunk)) > 0;) {
        errors.append(chunk, static_cast<std::size_t>(count));
    }
    ::close(errorPipe[0]);
    EXPECT_EQ(contents(log),
              "0123456789\n(1 line of the log went to the error stream: File too large)\nwhole\n");
    EXPECT_EQ(errors, "the log cannot be written to " + log +
                          ": File too large; its lines follow here until it can\n"
                          "0123456789 cut here\n"
                          "the log is written to " +
                          log + " again\n");
}

}  // namespace
}  // namespace vorn::platform
