// How the screen benchmarks run their cases: each run is this program again in a process of its own
// (with "--case" and the case's arguments), which prints its figures; two cases run in pairs, one right
// after the other (which goes first alternates), so a spell of load on the machine weighs on both.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorn::bench {

// Runs `arguments` (the program first) and reads the numbers it printed; none when it failed, after
// printing its errors under `name`.
std::optional<std::vector<double>> figuresOfCase(const std::vector<std::string>& arguments,
                                                 const std::string& outputFile, const std::string& name);

struct PairedFigures {
    double first = 0;   // the median of the first case's figures
    double second = 0;  // the median of the second case's
    double ratio = 0;   // the median of the pairs' ratios, second against first
};

// `pairs` pairs of the two cases `run(0, pair)` and `run(1, pair)`; none when a run failed.
std::optional<PairedFigures> runInPairs(int pairs, const std::function<std::optional<double>(int, int)>& run);

// `pairs` pairs of `program --case FOLDER SIZE` at the two sizes, each run on a folder of its own under a
// work folder named after `benchmark` (removed at the end), each printing one figure.
std::optional<PairedFigures> runSizesInPairs(const std::string& program, const std::string& benchmark,
                                             int firstSize, int secondSize, int pairs);

// A benchmark of one screen opened on a few and on many items. Run as `program --case FOLDER SIZE` it
// opens the screen once (`openCase`, which prints the milliseconds it took); run bare, it runs both sizes
// in pairs and prints "WHAT (medians of N pairs): X ms on FEW ITEMS, Y ms on MANY", then "ratio: R".
struct ScreenSizesBenchmark {
    std::string name;    // the program's name, for its errors
    std::string opened;  // what was timed: "cart opened"
    std::string items;   // what the sizes count: "lines"
    int few = 0;
    int many = 0;
    int pairs = 0;
};
int screenSizesMain(int argc, char** argv, const ScreenSizesBenchmark& benchmark,
                    const std::function<int(const std::string& folder, int size)>& openCase);

}  // namespace vorn::bench
