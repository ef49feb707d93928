// A text made of one piece repeated, for the length limits' tests.
#pragma once

#include <string>

namespace vorn::testing {

inline std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

}  // namespace vorn::testing
