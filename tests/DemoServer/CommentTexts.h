// What the demo server's comment pages list, read as the tests compare them.
#pragma once

#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"

namespace vorn::demo {

// The "comment" text of each record of a page reply's "pageList", in order.
inline std::vector<std::string> commentTexts(const platform::Dictionary& page) {
    std::vector<std::string> found;
    for (const platform::Dictionary& record : platform::arrayForKey(page, "pageList")) {
        found.push_back(platform::stringForKey(record, "comment"));
    }
    return found;
}

}  // namespace vorn::demo
