// Which picture load each page of a strip waits for. A strip that takes a new list of the same length
// keeps its pages, so the answer of an older list's load could land on a page that now shows another
// item: each (re)load of a page renews its generation, and an answer of an earlier one is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorn {

class PageLoadGenerations {
  public:
    // Starts a new load of the page and answers its generation; earlier loads of it are stale from now.
    std::uint64_t renew(std::size_t page) {
        if (page >= generations_.size()) {
            generations_.resize(page + 1, 0);
        }
        generations_[page] = ++lastGeneration_;
        return lastGeneration_;
    }
    bool isCurrent(std::size_t page, std::uint64_t generation) const {
        return page < generations_.size() && generations_[page] == generation;
    }

  private:
    std::vector<std::uint64_t> generations_;
    std::uint64_t lastGeneration_ = 0;  // never reused, so rebuilt pages never match an old load
};

}  // namespace vorn
