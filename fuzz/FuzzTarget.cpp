// One fuzz target: the fuzzer hands every input to the entry point the build names (VORN_FUZZ_ENTRY).
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vorn::fuzz::VORN_FUZZ_ENTRY(data, size);
}
