// Peak resident memory of the runtime after a tour of every tab and module screen of the demo (against
// the demo server), next to the peak of the start-up floor (bench_startup_floor: the same libraries,
// descriptions, tables, requests and pictures). Prints the medians of both and their ratio.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using vorn::bench::ChildProcess;

constexpr int kRepetitions = 3;

// Every tab, the "More" page and each of its entries, then home again. The wait lets the splash end and
// the home screen load its pictures.
constexpr char kTour[] = R"(wait 6
tap 好茶
tap 消息
tap 客服
tap 更多
tap 会员
back
tap 预约
back
tap 茶友会
back
tap 首页
wait 1
screen
quit
)";

}  // namespace

int main() {
    const fs::path work = fs::temp_directory_path() / ("vornia-memory-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    const std::string script = (work / "tour.vornia").string();
    std::ofstream(script) << kTour;
    int status = 1;
    {
        vorn::bench::DemoServer server(DEMO_SERVER_PROGRAM, work.string());
        std::vector<double> runtime;
        std::vector<double> floor;
        for (int run = 0; !server.host.empty() && run < kRepetitions; ++run) {
            const std::string data = (work / ("data-" + std::to_string(run))).string();
            ChildProcess vornia({VORNIA_PROGRAM, "run", "--app", DEMO_APP_DIR, "--data", data, "--server",
                                 server.host, "--script", script});
            if (vornia.wait() != 0) {
                break;
            }
            runtime.push_back(static_cast<double>(vornia.peakKilobytes()) / 1024);
            // The floor makes no requests here: they change little of its memory.
            ChildProcess floorProgram({STARTUP_FLOOR_PROGRAM, DEMO_APP_DIR, data + "-floor", "/dev/null"});
            if (floorProgram.wait() != 0) {
                break;
            }
            floor.push_back(static_cast<double>(floorProgram.peakKilobytes()) / 1024);
            std::printf("run %d: tour %.1f MB, floor %.1f MB\n", run + 1, runtime.back(), floor.back());
        }
        if (runtime.size() == kRepetitions) {
            const double tour = vorn::bench::median(runtime);
            const double base = vorn::bench::median(floor);
            std::printf("medians of %d runs: peak RSS after the tour %.1f MB, floor %.1f MB\n", kRepetitions,
                        tour, base);
            std::printf("ratio: %.2f\n", tour / base);
            status = 0;
        } else {
            std::cerr << "bench_memory: the demo server, the runtime or the floor failed\n";
        }
    }
    fs::remove_all(work);
    return status;
}
