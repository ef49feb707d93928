/*
 * Each call reads the kernel's figures afresh, so nothing is cached between a start and a later
 * reading.
 */
#include "bench/MemoryWatch.h"

#include <cstdlib>
#include <fstream>

namespace vorn::bench {

long statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon keeps "VmRSS" from matching a longer name.
        if (line.rfind(field + ":", 0) == 0) {
            return std::atol(line.c_str() + field.size() + 1);
        }
    }
    return 0;
}

long startMemoryWatch() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusKilobytes("VmRSS");
}

}  // namespace vorn::bench
