// Numbers the requests of one list so that only the reply of the newest is applied: a reply that a
// later request has superseded arrives to find its number stale and is dropped, so overlapping loads
// never interleave or repeat rows.
#pragma once

#include <cstdint>

namespace vorn::screens {

class LatestRequest {
  public:
    using Ticket = std::uint64_t;

    // A new request supersedes every earlier one.
    Ticket start() {
        running_ = true;
        return ++latest_;
    }
    // Whether the request is the newest; it then ends.
    bool finish(Ticket ticket) {
        if (ticket != latest_) {
            return false;
        }
        running_ = false;
        return true;
    }
    // Drops whatever runs: every reply still to come is stale.
    void supersede() {
        ++latest_;
        running_ = false;
    }
    bool running() const { return running_; }

  private:
    Ticket latest_ = 0;
    bool running_ = false;
};

}  // namespace vorn::screens
