// Received chat messages and form replies whose rows could not be written yet (a full disk, an I/O
// error, no database this run). Each is held for the run under an id below zero, in the order it came,
// and is listed with the stored messages until the chat store writes it. Every insert of the store
// writes the held ones first, in the same transaction, so they are always the newest messages: a tail
// after every stored row. Once written, the id a list showed still reaches the row.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Platform/Foundation/Value.h"

namespace vorn::chat {

class HeldChatMessages {
  public:
    // Beyond this many, the oldest held message is let go (logged): the memory of a run stays bounded.
    static constexpr std::size_t kMaximumHeld = 1000;

    struct Held {
        std::int64_t id;
        platform::Dictionary record;  // as it is to be stored
    };

    // Holds the record; answers its id.
    std::int64_t hold(platform::Dictionary record);
    bool empty() const { return held_.empty(); }
    std::size_t size() const { return held_.size(); }
    const std::vector<Held>& all() const { return held_; }
    // All of them were written, in order, as these rows: they are held no more.
    void wereStored(const std::vector<std::int64_t>& rowIds);

    // The row of an id: a stored one's own, a held one's once it was written; none while it is held.
    std::optional<std::int64_t> rowIdOf(std::int64_t id) const;
    bool isHeld(std::int64_t id) const { return find(id) != nullptr; }
    const Held* find(std::int64_t id) const;
    Held* find(std::int64_t id);
    bool erase(std::int64_t id);

  private:
    std::vector<Held> held_;                            // oldest first
    std::map<std::int64_t, std::int64_t> rowIdOfHeld_;  // the held ids written this run
    std::int64_t lastHeldId_ = 0;
};

}  // namespace vorn::chat
