// What the paged lists share in reading a page reply: the page numbers it carries, and merging a page's
// records into the rows a list already shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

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

// The position of each listed record by its "id", kept beside the rows of a paged list so that merging
// a page costs the page's length, not the list's. Rows changed behind its back (another length, other
// first or last records, a record no longer where it was) are read whole again before a merge; a screen
// that replaces its rows calls `index` (or `forget`) so that rows which happen to look alike are read
// again too.
class RowsById {
  public:
    // Merges as `mergeById` below; the page's records are moved into the rows. Answers the first
    // position the merge changed, the rows before it being as they were since the index last read them
    // (0 when it had to read them again).
    std::size_t merge(platform::Dictionary& rows, platform::Dictionary page);
    // Reads rows a screen has just set, when they come, so that the next page's merge costs only its
    // own length.
    void index(const platform::Dictionary& rows);
    // Reads the rows again at the next merge.
    void forget();

  private:
    bool follows(const platform::Dictionary& rows) const;
    // The listed position of `record`'s id, verified against the rows; none when it is not listed.
    std::optional<std::size_t> positionOf(const platform::Dictionary& rows, const std::string& id);
    void noteEnds(const platform::Dictionary& rows);

    std::unordered_map<std::string, std::size_t> positions_;
    std::size_t indexed_ = 0;
    bool built_ = false;
    std::size_t readings_ = 0;
    std::string firstId_;
    std::string lastId_;
};

// Each record of `page` in order replaces the first listed record whose "id" reads the same, or is
// appended when none does, so a page that repeats listed records changes them in place. A record without
// an "id" (or with a null one) is always appended.
void mergeById(platform::Dictionary& rows, platform::Dictionary page);

}  // namespace vorn::screens
