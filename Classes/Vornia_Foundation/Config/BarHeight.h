// The one check of a bar height a description gives, whether data.info's bars or a home layout's
// margins in config.plist.
#pragma once

#include <optional>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn {

// A bar height as a number or a numeric text from 0 to the screen's height. A value of another type
// answers none, as a missing one does; a number or text that is no such height answers none too, with a
// log line naming `place` (the file and the key, as in "project description: tabBarHeight").
std::optional<double> barHeight(const platform::Dictionary& value, std::string_view place);

}  // namespace vorn
