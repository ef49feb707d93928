// Programs the start-up and memory benchmarks run: a child process with its output kept or dropped, its
// end and its peak memory, and the demo server on a free port.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorn::bench {

class ChildProcess {
  public:
    // Starts `arguments` (the program first). Its standard output goes to `outputFile` (none: dropped);
    // its standard error can be read line by line when `readErrors` is set, and is dropped otherwise.
    ChildProcess(const std::vector<std::string>& arguments, const std::string& outputFile = {},
                 bool readErrors = false);
    // Ends the child (SIGTERM) when it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // The next line of its standard error; none once it is closed.
    std::optional<std::string> readErrorLine();
    // Waits for the end; answers the exit status (-1 when it did not exit normally).
    int wait();
    void terminate();
    // The child's peak resident memory in kilobytes, known once it has been waited for.
    long peakKilobytes() const { return peakKilobytes_; }

  private:
    pid_t pid_ = -1;
    int errorPipe_ = -1;
    std::string pending_;
    long peakKilobytes_ = 0;
    bool ended_ = false;
};

// The demo server on a free port, with its request log in `logFile`; `host` is "127.0.0.1:<port>", empty
// when it did not start. It serves the demo's replies, or those of `fixturesFolder` when one is given.
struct DemoServer {
    DemoServer(const std::string& program, const std::string& workFolder,
               const std::string& fixturesFolder = {});
    std::string logFile;
    std::unique_ptr<ChildProcess> process;
    std::string host;
};

using SteadyClock = std::chrono::steady_clock;
double millisecondsSince(SteadyClock::time_point start);
// The CPU time the calling thread has used, in milliseconds.
double threadCpuMilliseconds();
double median(std::vector<double> values);

}  // namespace vorn::bench
