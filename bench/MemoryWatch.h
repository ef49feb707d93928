// The process's own resident memory, from /proc/self/status, for the benchmarks that measure what a
// piece of work adds to it.
#pragma once

#include <string>

namespace vorn::bench {

// A kilobyte figure of /proc/self/status ("VmRSS", "VmHWM"); 0 when the field is missing.
long statusKilobytes(const std::string& field);

// The resident memory now; from here on the peak ("VmHWM") counts anew.
long startMemoryWatch();

}  // namespace vorn::bench
