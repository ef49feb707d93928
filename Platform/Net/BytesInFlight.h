// A bound on the bytes that the reply bodies of transfers in flight hold together: a body that would
// grow past it ends its transfer instead, so that many large or endless replies at once cannot fill the
// memory. Loop thread only, as every transfer's reports are.
#pragma once

#include <algorithm>
#include <cstddef>

namespace vorn::platform {

class BytesInFlight {
  public:
    explicit BytesInFlight(std::size_t limit) : limit_(limit) {}

    // Takes `bytes` more; false, taking nothing, when they would go past the limit (0: no limit).
    bool claim(std::size_t bytes) {
        if (limit_ > 0 && bytes > limit_ - std::min(limit_, held_)) {
            return false;
        }
        held_ += bytes;
        return true;
    }
    void release(std::size_t bytes) { held_ -= std::min(bytes, held_); }

    std::size_t held() const { return held_; }
    std::size_t limit() const { return limit_; }
    void setLimit(std::size_t limit) { limit_ = limit; }

  private:
    std::size_t limit_;
    std::size_t held_ = 0;
};

}  // namespace vorn::platform
