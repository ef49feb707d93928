/*
 * Runs a program through posix_spawn, routes its output, and reaps it with wait4, which also
 * yields its peak memory. The constructor sets the pid and, if asked, the pipe that readErrorLine
 * drains; wait marks the child as ended, and terminate and the destructor check that mark first.
 * DemoServer builds on this by polling the child's log for its address. The functions at the end
 * supply the timing and median arithmetic.
 */
#include "bench/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

extern char** environ;

namespace vorn::bench {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::string& outputFile,
                           bool readErrors) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // posix_spawn finds the end of the arguments by this null pointer; the others borrow from
    // `arguments`, which outlives the call.
    argv.push_back(nullptr);
    int errors[2] = {-1, -1};
    // Close-on-exec keeps both pipe ends out of the child, except for the copy dup2 makes as its
    // standard error.
    if (readErrors && pipe2(errors, O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = outputFile.empty() ? "/dev/null" : outputFile;
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (readErrors) {
        posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        // A failed spawn leaves the pid unspecified, so it is reset for started(), wait() and
        // terminate() to test.
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (readErrors) {
        // While the parent held this write end, reading would never reach end of file, even after
        // the child exits.
        close(errors[1]);
        errorPipe_ = errors[0];
    }
}

ChildProcess::~ChildProcess() {
    // The wait after the signal reaps the child, so no zombie is left behind.
    if (pid_ > 0 && !ended_) {
        terminate();
        wait();
    }
    if (errorPipe_ >= 0) {
        close(errorPipe_);
    }
}

std::optional<std::string> ChildProcess::readErrorLine() {
    while (true) {
        // One read may bring several lines or part of one; `pending_` keeps the rest between
        // calls.
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        char buffer[4096];
        const ssize_t count = errorPipe_ < 0 ? 0 : read(errorPipe_, buffer, sizeof buffer);
        if (count <= 0) {
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<std::size_t>(count));
    }
}

int ChildProcess::wait() {
    if (pid_ <= 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid_, &status, 0, &usage) != pid_) {
        return -1;
    }
    // Once reaped, the pid may be reused by the system, so terminate() must no longer signal it.
    ended_ = true;
    peakKilobytes_ = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::terminate() {
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGTERM);
    }
}

DemoServer::DemoServer(const std::string& program, const std::string& workFolder,
                       const std::string& fixturesFolder)
    : logFile(workFolder + "/server.log") {
    // The folder must exist before the spawn, which creates the log file but not its parent
    // folders.
    std::filesystem::create_directories(workFolder);
    std::vector<std::string> arguments{program, "--port", "0", "--uploads", workFolder + "/uploads"};
    if (!fixturesFolder.empty()) {
        arguments.insert(arguments.end(), {"--fixtures", fixturesFolder});
    }
    process = std::make_unique<ChildProcess>(arguments, logFile);
    const std::regex listening("listening on (127\\.0\\.0\\.1:[0-9]+)");
    // Up to 200 tries 50 ms apart give the server about ten seconds; after that `host` stays
    // empty.
    for (int attempt = 0; process->started() && attempt < 200; ++attempt) {
        std::ifstream file(logFile);
        std::string line;
        std::smatch match;
        if (std::getline(file, line) && std::regex_search(line, match, listening)) {
            host = match[1];
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

double threadCpuMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double millisecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's order alone: {4, 1, 3} gives 3, {4, 1, 3, 2} gives
// 2.5, and an empty list 0.
double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace vorn::bench
