// Runs every input a fuzzer once failed on through the same entry point, without the fuzzer:
//   fuzz_regressions <folder>     where <folder>/<target>/ holds the inputs of each target.
// A crash fails the run; so does a folder named after no target.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzEntries.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> sortedEntries(const fs::path& folder) {
    std::vector<fs::path> entries{fs::directory_iterator(folder), fs::directory_iterator()};
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string contentOf(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !fs::is_directory(argv[1])) {
        std::cerr << "usage: fuzz_regressions FOLDER (one folder of inputs per fuzz target)\n";
        return 2;
    }
    int ran = 0;
    for (const fs::path& target : sortedEntries(argv[1])) {
        if (!fs::is_directory(target)) {
            continue;
        }
        const auto entry = vorn::fuzz::entryNamed(target.filename().string());
        if (entry == nullptr) {
            std::cerr << "no fuzz target is named " << target.filename() << "\n";
            return 1;
        }
        for (const fs::path& input : sortedEntries(target)) {
            const std::string bytes = contentOf(input);
            std::cout << "running " << input.string() << " (" << bytes.size() << " bytes)" << std::endl;
            entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++ran;
        }
    }
    std::cout << ran << " inputs ran without a failure\n";
    return 0;
}
