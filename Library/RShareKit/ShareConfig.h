// The share configuration, the bundle's "sharer.plist": under "sharers" an ordered list of entries, each
// with "type" (a sharer's class name) and "name" (its button title).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Value.h"

namespace vorn::sharekit {

struct SharerEntry {
    std::string type;
    std::string name;
};

// The value under `key` of the bundle's property list `resource`; absent when the file or key is missing.
platform::Dictionary getConfig(std::string_view resource, std::string_view key);

// The configured entries in order; empty when the file or the key is missing. An entry that is no
// dictionary is kept as an entry without type, so positions stay those of the file.
std::vector<SharerEntry> configuredSharers();

}  // namespace vorn::sharekit
