// Reply bodies whose readers are done with them, kept with their storage for the next long replies: a
// body that grows piece by piece into fresh memory costs more than reading it (each growth copies what
// came before, and fresh pages must be mapped), so a long reply fills one that is already there.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vorn::platform {

class SpareBodies {
  public:
    // Bodies shorter than this grow cheaply and are not kept; longer ones than the most kept would hold
    // their memory for nothing most of the time.
    static constexpr std::size_t kLeastKeptCapacity = 16 * 1024;
    static constexpr std::size_t kMostKeptCapacity = 1024 * 1024;
    static constexpr std::size_t kMostKept = 8;

    // An empty body, with the storage of one given back if there is one.
    std::string take() {
        if (spares_.empty()) {
            return {};
        }
        std::string body = std::move(spares_.back());
        spares_.pop_back();
        return body;
    }

    // Keeps the storage of a body nobody reads any more, when it is worth keeping and there is room.
    void giveBack(std::string&& body) {
        const std::size_t capacity = body.capacity();
        if (capacity < kLeastKeptCapacity || capacity > kMostKeptCapacity || spares_.size() >= kMostKept) {
            return;
        }
        body.clear();
        spares_.push_back(std::move(body));
    }

    std::size_t count() const { return spares_.size(); }

  private:
    std::vector<std::string> spares_;
};

}  // namespace vorn::platform
