// One page of a list the demo server keeps, in the shape of the business server's page replies.
#pragma once

#include <string>

#include "Platform/Foundation/Value.h"

namespace vorn::demo {

// Page `current` (read leniently; below 1 counts as 1) of `items`, `perPage` to a page: "pageList" with
// that page's records, "count" of all records, "current" and "pageCount" (the page size).
platform::Dictionary listPage(const platform::Dictionary& items, const std::string& current, int perPage);

}  // namespace vorn::demo
