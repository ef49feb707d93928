// What the paged lists share in reading a page reply: the page numbers it carries, and merging a page's
// records into the rows a list already shows.
#pragma once

#include <cstdint>
#include <optional>

#include "Platform/Foundation/Value.h"

namespace vorn::screens {

struct PageNumbers {
    // The reply's "current"; none when it has none.
    std::optional<std::int64_t> current;
    // Pages in all: 1 while "count" is at most "pageCount", else count / pageCount rounded up; none
    // when "count" is missing or "pageCount" is 0 or missing.
    std::optional<std::int64_t> total;
};

// A missing or null value counts as absent; a reply that is not a dictionary carries no numbers.
PageNumbers pageNumbersOf(const platform::Dictionary& reply);

// Each record of `page` in order replaces the first listed record whose "id" reads the same, or is
// appended when none does, so a page that repeats listed records changes them in place. A record without
// an "id" (or with a null one) is always appended.
void mergeById(platform::Dictionary& rows, const platform::Dictionary& page);

}  // namespace vorn::screens
