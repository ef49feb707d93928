// Time from process start to the first complete screen of the demo (the runtime started on the demo bundle
// against the demo server, its start-up requests answered and the root container built), next to the floor
// of the same work (a program that only reads and parses the same description files and opens the same
// database). Prints both and their ratio. The demo server is started once, before timing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Paths {
    std::string vornia = VORNIA_PROGRAM;
    std::string server = DEMO_SERVER_PROGRAM;
    std::string floor = STARTUP_FLOOR_PROGRAM;
    std::string app = DEMO_APP_DIR;
    fs::path work;
    std::string host;
};

Paths& paths() {
    static Paths value;
    return value;
}

// Runs a program to its end with its output discarded; answers its exit status.
int runProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fresh data folder per run: every start is a first start.
std::string freshDataFolder() {
    static int runs = 0;
    const fs::path folder = paths().work / ("data-" + std::to_string(++runs));
    fs::remove_all(folder);
    return folder.string();
}

void firstScreen(benchmark::State& state) {
    const std::string script = (paths().work / "first-screen.vornia").string();
    for (auto _ : state) {
        if (runProgram({paths().vornia, "run", "--app", paths().app, "--data", freshDataFolder(), "--server",
                        paths().host, "--script", script}) != 0) {
            state.SkipWithError("vornia failed");
            return;
        }
    }
}

void floorOfTheSameWork(benchmark::State& state) {
    for (auto _ : state) {
        if (runProgram({paths().floor, paths().app, freshDataFolder()}) != 0) {
            state.SkipWithError("the floor program failed");
            return;
        }
    }
}

BENCHMARK(firstScreen)->Name("vornia/first_complete_screen")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(floorOfTheSameWork)
    ->Name("floor/parse_and_open_tables")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Keeps each benchmark's time per run so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> seconds;
};

// Starts the demo server on a free port and answers its pid, or -1.
pid_t startDemoServer() {
    const std::string log = (paths().work / "server.log").string();
    std::vector<std::string> arguments = {paths().server, "--port", "0", "--uploads",
                                          (paths().work / "uploads").string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t server = -1;
    const int spawned = posix_spawn(&server, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    const std::regex listening("listening on (127\\.0\\.0\\.1:[0-9]+)");
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ifstream file(log);
        std::string line;
        std::smatch match;
        if (std::getline(file, line) && std::regex_search(line, match, listening)) {
            paths().host = match[1];
            return server;
        }
        usleep(100 * 1000);
    }
    kill(server, SIGTERM);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    paths().work = fs::temp_directory_path() / ("vornia-startup-bench-" + std::to_string(getpid()));
    fs::create_directories(paths().work);
    std::ofstream(paths().work / "first-screen.vornia") << "screen\nquit\n";
    const pid_t server = startDemoServer();
    if (server < 0) {
        std::cerr << "bench_startup: the demo server did not start\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    fs::remove_all(paths().work);

    const auto runtime = reporter.seconds.find("vornia/first_complete_screen/iterations:5");
    const auto floor = reporter.seconds.find("floor/parse_and_open_tables/iterations:5");
    if (runtime != reporter.seconds.end() && floor != reporter.seconds.end() && floor->second > 0) {
        std::printf("first complete screen: %.1f ms, floor: %.1f ms, ratio: %.1f\n", runtime->second,
                    floor->second, runtime->second / floor->second);
    }
    benchmark::Shutdown();
    return 0;
}
