// The progress texts the network queue hands its receivers: "<fraction>:<lookup key>".
#pragma once

#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn {

inline double fractionOfProgressText(std::string_view progress) {
    return platform::doubleValueOfText(progress.substr(0, progress.find(':')));
}

}  // namespace vorn
