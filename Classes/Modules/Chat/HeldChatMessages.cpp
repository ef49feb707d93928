/*
 * Queues records in arrival order under falling ids, -1, -2 and so on, so they cannot collide with
 * row ids from zero up. Once the queue is written, wereStored moves each id into a map to its row,
 * and rowIdOf resolves old and new ids alike.
 */
#include "Classes/Modules/Chat/HeldChatMessages.h"

#include <algorithm>

#include "Platform/Foundation/Log.h"

namespace vorn::chat {

std::int64_t HeldChatMessages::hold(platform::Dictionary record) {
    // Making room before the push keeps the queue at the limit or below; the dropped id then
    // resolves to no row.
    if (held_.size() >= kMaximumHeld) {
        platform::logFormat(
            "chat store: more than %@ received messages could not be stored; the oldest is lost",
            kMaximumHeld);
        held_.erase(held_.begin());
    }
    // The counter is never reset, so an id is not given out twice by this object.
    held_.push_back({--lastHeldId_, std::move(record)});
    return held_.back().id;
}

void HeldChatMessages::wereStored(const std::vector<std::int64_t>& rowIds) {
    // Ids pair by position, so rowIds must follow the order of all().
    for (std::size_t n = 0; n < held_.size() && n < rowIds.size(); ++n) {
        rowIdOfHeld_[held_[n].id] = rowIds[n];
    }
    held_.clear();
}

std::optional<std::int64_t> HeldChatMessages::rowIdOf(std::int64_t id) const {
    if (id >= 0) {
        return id;
    }
    const auto stored = rowIdOfHeld_.find(id);
    return stored == rowIdOfHeld_.end() ? std::nullopt : std::optional(stored->second);
}

// The pointer leads into the vector: hold, erase or wereStored may invalidate it.
const HeldChatMessages::Held* HeldChatMessages::find(std::int64_t id) const {
    const auto found = std::ranges::find(held_, id, &Held::id);
    return found == held_.end() ? nullptr : &*found;
}

HeldChatMessages::Held* HeldChatMessages::find(std::int64_t id) {
    const auto found = std::ranges::find(held_, id, &Held::id);
    return found == held_.end() ? nullptr : &*found;
}

bool HeldChatMessages::erase(std::int64_t id) {
    return std::erase_if(held_, [id](const Held& held) { return held.id == id; }) > 0;
}

}  // namespace vorn::chat
