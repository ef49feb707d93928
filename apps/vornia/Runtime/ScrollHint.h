// Where a place a finger cannot reach because it is not in view lies, with the scroll that brings it in,
// as the console's refusal says it: "lies below the visible part: scroll 0 704 first" ("at X Y" added
// where `scroll` without a place would move another scroll view). Paging scroll views are scrolled a
// page at a time.
#pragma once

#include <string>
#include <string_view>

#include "Platform/UI/Window.h"

namespace vorn::runtime {

// For a view out of sight: where it lies in the nearest scroll view around it that does not show it; ""
// when no scroll brings it into view (a strip that clips it, say).
std::string scrollHint(platform::Window& window, const platform::View& view);

// For a text no view shows: where the list row titled with it lies whose cell is not made yet (a list
// makes the cells of the rows in view only; its data source tells the titles, screens::RowTitles). The
// whole title only: a part names only what a person reads. "" when no such row is there.
std::string rowScrollHint(platform::Window& window, std::string_view title);

}  // namespace vorn::runtime
