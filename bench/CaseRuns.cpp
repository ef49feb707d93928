/*
 * Times a benchmark's cases in child processes and reduces the figures to medians. screenSizesMain
 * plays both roles: started with a case it opens the screen itself, otherwise it has the program
 * started again for each run. Figures pass through a file read back once the child has ended, and
 * one failed run leaves the whole comparison without a result.
 */
#include "bench/CaseRuns.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "bench/ChildProcess.h"

namespace vorn::bench {

std::optional<std::vector<double>> figuresOfCase(const std::vector<std::string>& arguments,
                                                 const std::string& outputFile, const std::string& name) {
    ChildProcess child(arguments, outputFile, true);
    std::string errors;
    // Errors are gathered before the wait and shown only when the run fails or gives no figures.
    while (const auto line = child.readErrorLine()) {
        errors += *line + "\n";
    }
    if (child.wait() != 0) {
        std::cerr << name << " failed:\n" << errors;
        return std::nullopt;
    }
    std::ifstream output(outputFile);
    std::vector<double> figures;
    // Reading stops at the first text that is not a number: "3.5 ms 4" yields 3.5 alone.
    for (double figure = 0; output >> figure;) {
        figures.push_back(figure);
    }
    if (figures.empty()) {
        std::cerr << name << " printed no figures:\n" << errors;
        return std::nullopt;
    }
    return figures;
}

std::optional<PairedFigures> runInPairs(int pairs,
                                        const std::function<std::optional<double>(int, int)>& run) {
    std::vector<double> firsts;
    std::vector<double> seconds;
    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        // Even pairs start with case 0, odd ones with case 1, so the pushes below sort the two
        // results back by case.
        const int leading = pair % 2;
        const auto lead = run(leading, pair);
        const auto follow = run(1 - leading, pair);
        if (!lead || !follow) {
            return std::nullopt;
        }
        firsts.push_back(leading == 0 ? *lead : *follow);
        seconds.push_back(leading == 0 ? *follow : *lead);
        ratios.push_back(seconds.back() / firsts.back());
    }
    // The median of the ratios can differ from the ratio of the medians: pairs (10, 20), (20, 20)
    // and (30, 90) have ratios 2, 1 and 3, so 2, while both medians are 20.
    return PairedFigures{median(firsts), median(seconds), median(ratios)};
}

std::optional<PairedFigures> runSizesInPairs(const std::string& program, const std::string& benchmark,
                                             int firstSize, int secondSize, int pairs) {
    namespace fs = std::filesystem;
    // The process id keeps simultaneous runs of one benchmark in separate folders.
    const fs::path work =
        fs::temp_directory_path() / ("vornia-" + benchmark + "-" + std::to_string(getpid()));
    fs::create_directories(work);
    const auto figures = runInPairs(pairs, [&](int which, int pair) -> std::optional<double> {
        const int size = which == 0 ? firstSize : secondSize;
        const std::string name = std::to_string(size) + "-" + std::to_string(pair);
        const auto printed = figuresOfCase({program, "--case", (work / name).string(), std::to_string(size)},
                                           (work / (name + ".out")).string(), name);
        // figuresOfCase answers none rather than an empty list, so a first figure exists; later
        // ones are ignored.
        return printed ? std::optional(printed->front()) : std::nullopt;
    });
    fs::remove_all(work);
    return figures;
}

int screenSizesMain(int argc, char** argv, const ScreenSizesBenchmark& benchmark,
                    const std::function<int(const std::string& folder, int size)>& openCase) {
    const std::vector<std::string> arguments(argv, argv + argc);
    if (arguments.size() == 4 && arguments[1] == "--case") {
        return openCase(arguments[2], std::stoi(arguments[3]));
    }
    // The link names the running binary, whatever argv[0] holds.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto figures =
        runSizesInPairs(program, benchmark.name, benchmark.few, benchmark.many, benchmark.pairs);
    if (!figures) {
        std::cerr << benchmark.name << ": a run failed\n";
        return 1;
    }
    std::printf("%s (medians of %d pairs): %.2f ms on %d %s, %.2f ms on %d\n", benchmark.opened.c_str(),
                benchmark.pairs, figures->first, benchmark.few, benchmark.items.c_str(), figures->second,
                benchmark.many);
    std::printf("ratio: %.2f\n", figures->ratio);
    return 0;
}

}  // namespace vorn::bench
