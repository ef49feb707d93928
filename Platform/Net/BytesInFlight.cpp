/*
 * Counts bytes under one mutex and keeps the callbacks of callers that were refused. A release
 * lowers the count and posts the whole waiting list to the main loop, where a woken caller has to
 * ask again, since nothing is reserved for it. The shared handles tie a release to the end of
 * their last copy.
 */
#include "Platform/Net/BytesInFlight.h"

#include <algorithm>
#include <utility>

#include "Platform/Foundation/RunLoop.h"

namespace vorn::platform {

bool BytesInFlight::claim(std::size_t bytes, std::function<void()> wake, std::size_t ownHeld) {
    const std::lock_guard lock(mutex_);
    // The room left is clamped at zero because `take` can push `held_` past `limit_`, and the
    // unsigned difference would wrap. With a limit of 100 and 80 held, 30 more are refused; if
    // those 80 are the claimer's own, they are granted and `held_` becomes 110.
    if (limit_ > 0 && held_ > ownHeld && bytes > limit_ - std::min(limit_, held_)) {
        if (wake) {
            waiting_.push_back(std::move(wake));
        }
        return false;
    }
    held_ += bytes;
    return true;
}

bool BytesInFlight::hasRoom(std::function<void()> wake) {
    const std::lock_guard lock(mutex_);
    if (limit_ == 0 || held_ < limit_) {
        return true;
    }
    waiting_.push_back(std::move(wake));
    return false;
}

void BytesInFlight::release(std::size_t bytes) {
    std::vector<std::function<void()>> woken;
    {
        const std::lock_guard lock(mutex_);
        held_ -= std::min(bytes, held_);
        // Swapped out under the lock but called without it: a callback that claims again locks
        // `mutex_` itself.
        woken.swap(waiting_);
    }
    if (woken.empty()) {
        return;
    }
    // On a turn of their own: a transfer woken from inside another's report would run into curl's calls.
    RunLoop::main().post([woken = std::move(woken)] {
        for (const auto& wake : woken) {
            wake();
        }
    });
}

BytesInFlight::Held BytesInFlight::hold(const std::shared_ptr<BytesInFlight>& bound, std::size_t bytes) {
    if (!bound || bytes == 0) {
        return nullptr;
    }
    // The pointer owns nothing; its deleter does the release, and the captured `bound` keeps the
    // counter alive until then.
    return {bound.get(), [bound, bytes](const void*) {
                bound->release(bytes);
            }};
}

BytesInFlight::Held BytesInFlight::take(const std::shared_ptr<BytesInFlight>& bound, std::size_t bytes) {
    if (!bound || bytes == 0) {
        return nullptr;
    }
    {
        const std::lock_guard lock(bound->mutex_);
        bound->held_ += bytes;
    }
    return hold(bound, bytes);
}

std::size_t BytesInFlight::held() const {
    const std::lock_guard lock(mutex_);
    return held_;
}

std::size_t BytesInFlight::limit() const {
    const std::lock_guard lock(mutex_);
    return limit_;
}

void BytesInFlight::setLimit(std::size_t limit) {
    const std::lock_guard lock(mutex_);
    limit_ = limit;
}

}  // namespace vorn::platform
