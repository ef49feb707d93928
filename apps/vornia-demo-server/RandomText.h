// Texts nobody can guess (names of uploads, login codes and tokens, order ids), from the system's source
// of randomness.
#pragma once

#include <cstddef>
#include <string>

namespace vorn::demo {

// `bytes` random bytes written as lower-case hexadecimal digits (two a byte).
std::string randomHex(std::size_t bytes);

}  // namespace vorn::demo
