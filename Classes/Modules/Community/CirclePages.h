// How the circle's lists keep their pages in the response cache: every good page is stored as a row of
// page 1 under the list's action and key, behind the earlier ones, and a fresh load first forgets them
// all; after a failed first page the list shows the oldest row, the first page of its last good load.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::community {

// `text`: the page's JSON text.
void keepCirclePage(std::string_view action, std::string_view key, bool fresh, std::string text);
// The first stored page parsed back; JSON null when none is stored or its text is no page.
platform::Dictionary firstKeptCirclePage(std::string_view action, std::string_view key);

}  // namespace vorn::community
