// Time from exec to the runtime's readiness event ("vornia: ready after ...": the start-up requests
// answered and the root container built) on the demo bundle against the demo server, next to the floor
// of the same work (bench_startup_floor: the same libraries, descriptions, tables, the same requests made
// at once with plain libcurl, the same pictures decoded). Every run is a first start with a fresh data
// folder. Prints the medians of both and their ratio. The demo server is started once, before timing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using vorn::bench::ChildProcess;
using vorn::bench::SteadyClock;

constexpr int kRepetitions = 7;
constexpr char kReadyLine[] = "vornia: ready after ";

struct Paths {
    std::string vornia = VORNIA_PROGRAM;
    std::string server = DEMO_SERVER_PROGRAM;
    std::string floor = STARTUP_FLOOR_PROGRAM;
    std::string app = DEMO_APP_DIR;
    fs::path work;
    std::string host;
    std::string script;
    std::string requests;
};

Paths& paths() {
    static Paths value;
    return value;
}

// A fresh data folder per run: every start is a first start.
std::string freshDataFolder() {
    static int runs = 0;
    const fs::path folder = paths().work / ("data-" + std::to_string(++runs));
    fs::remove_all(folder);
    return folder.string();
}

// Starts the runtime and answers the milliseconds to its readiness line, or none when it never came.
std::optional<double> runUntilReady() {
    const auto start = SteadyClock::now();
    ChildProcess vornia({paths().vornia, "run", "--app", paths().app, "--data", freshDataFolder(), "--server",
                         paths().host, "--script", paths().script},
                        {}, true);
    while (const auto line = vornia.readErrorLine()) {
        if (line->starts_with(kReadyLine)) {
            return vorn::bench::millisecondsSince(start);
        }
    }
    return std::nullopt;
}

void toReadiness(benchmark::State& state) {
    for (auto _ : state) {
        const auto elapsed = runUntilReady();
        if (!elapsed) {
            state.SkipWithError("vornia never said it was ready");
            return;
        }
        state.SetIterationTime(*elapsed / 1000);
    }
}

void floorOfTheSameWork(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        ChildProcess floor({paths().floor, paths().app, freshDataFolder(), paths().requests});
        if (floor.wait() != 0) {
            state.SkipWithError("the floor program failed");
            return;
        }
        state.SetIterationTime(vorn::bench::millisecondsSince(start) / 1000);
    }
}

BENCHMARK(toReadiness)
    ->Name("startup/vornia_to_readiness")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->UseManualTime();
BENCHMARK(floorOfTheSameWork)
    ->Name("startup/floor")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->UseManualTime();

// Keeps each benchmark's median time so the ratio can be printed at the end.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                milliseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> milliseconds;
};

// The start-up requests of one start, as the demo server logged them, as whole addresses.
bool recordStartupRequests(const std::string& serverLog) {
    if (!runUntilReady()) {
        return false;
    }
    std::ifstream log(serverLog);
    std::ofstream requests(paths().requests);
    int count = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.starts_with("GET ")) {
            const std::string target = line.substr(4, line.find(' ', 4) - 4);
            requests << "http://" << paths().host << target << "\n";
            ++count;
        }
    }
    return count > 0;
}

}  // namespace

int main(int argc, char** argv) {
    paths().work = fs::temp_directory_path() / ("vornia-startup-bench-" + std::to_string(getpid()));
    fs::create_directories(paths().work);
    paths().script = (paths().work / "quit.vornia").string();
    paths().requests = (paths().work / "requests.txt").string();
    std::ofstream(paths().script) << "quit\n";
    int status = 0;
    {
        vorn::bench::DemoServer server(paths().server, paths().work.string());
        paths().host = server.host;
        if (server.host.empty() || !recordStartupRequests(server.logFile)) {
            std::cerr << "bench_startup: the demo server or the runtime did not start\n";
            status = 1;
        } else {
            benchmark::Initialize(&argc, argv);
            MedianReporter reporter;
            benchmark::RunSpecifiedBenchmarks(&reporter);
            benchmark::Shutdown();
            const double runtime = reporter.milliseconds["startup/vornia_to_readiness"];
            const double floor = reporter.milliseconds["startup/floor"];
            if (runtime > 0 && floor > 0) {
                std::printf("medians of %d starts: exec to readiness %.1f ms, floor %.1f ms\n", kRepetitions,
                            runtime, floor);
                std::printf("ratio: %.2f\n", runtime / floor);
            }
        }
    }
    fs::remove_all(paths().work);
    return status;
}
