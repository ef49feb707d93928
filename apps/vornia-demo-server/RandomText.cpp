/*
 * Draws one value from the system's random device for each byte and appends that byte as two
 * hexadecimal digits.
 */
#include "apps/vornia-demo-server/RandomText.h"

#include <array>
#include <random>

namespace vorn::demo {

std::string randomHex(std::size_t bytes) {
    static constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                     '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::random_device source;
    std::string text;
    text.reserve(bytes * 2);
    for (std::size_t i = 0; i < bytes; ++i) {
        const auto byte = static_cast<unsigned>(source()) & 0xffU;
        // The high half comes first: the byte 0xa7 is written as "a7".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xfU];
    }
    return text;
}

}  // namespace vorn::demo
