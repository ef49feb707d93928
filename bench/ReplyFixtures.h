// Copies of the demo server's replies made as long as a reply may be: every list repeated, or every text
// grown, until a reply as the server serves it (its own address written in for each "${SERVER}") nears
// the request engine's bound. For the benchmark that measures what long
// replies cost; each screen still shows its own texts (a list repeats its items, a grown text begins
// with the text it was).
#pragma once

#include <cstddef>
#include <string>

namespace vorn::bench {

// Every list of every reply grown to `length` items (its items over and over), as far as the served reply
// stays within `replyBytes`; answers how many replies were changed.
int growEveryList(const std::string& fixtures, std::size_t length, std::size_t replyBytes);

// Every text of every reply that is no address grown to `textBytes`, as far as the served reply stays
// within `replyBytes`; answers how many replies were changed.
int growEveryText(const std::string& fixtures, std::size_t textBytes, std::size_t replyBytes);

}  // namespace vorn::bench
