// What a fetch of the object-graph store asks of its records: attributes compared with values. The
// attribute must be one of the entity's and the value is always bound, so no text of a caller's
// becomes part of a statement.
#pragma once

#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"

namespace vorn {

struct FetchCondition {
    enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Like };

    std::string key;
    Comparison comparison = Comparison::Equal;
    platform::Dictionary value;
};

// Every condition must hold; none at all matches every record.
using FetchConditions = std::vector<FetchCondition>;

}  // namespace vorn
