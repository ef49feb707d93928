// The "Content-Range" header of a partial reply: "bytes <first>-<last>/<total>", where the range or the
// total may be "*".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Platform/Net/Transfer.h"

namespace vorn::platform {

struct ContentRange {
    std::optional<std::uint64_t> firstByte;  // none for "*"
    std::optional<std::uint64_t> total;      // none for "*"
};

// None when the text does not hold a range and a total separated by one "/".
std::optional<ContentRange> parseContentRange(std::string_view text);
std::optional<ContentRange> contentRangeOf(const HeaderFields& headers);

}  // namespace vorn::platform
