/*
 * Keeps pictures in two ways under one mutex. Those within the bounds sit in a list ordered by
 * last use, with a map from key to list position and a running byte total; larger ones are
 * remembered only through weak pointers. A lookup tries the list first, then the weak pointers.
 * The list, the map and the total must change together, or a later eviction would subtract the
 * wrong cost or follow a dead iterator.
 */
#include "Platform/UI/DecodedPictureCache.h"

#include <cairo.h>

#include <algorithm>

#ifndef VORN_DECODED_PICTURE_CACHE_BYTES
#define VORN_DECODED_PICTURE_CACHE_BYTES (16 * 1024 * 1024)
#endif
// A picture of more bitmap than this (a near screenful) is shared while held rather than kept: the
// application's own pictures are far smaller, and four screenfuls would fill the whole cache.
#ifndef VORN_DECODED_PICTURE_LARGEST_KEPT_BYTES
#define VORN_DECODED_PICTURE_LARGEST_KEPT_BYTES (2 * 1024 * 1024)
#endif

namespace vorn::platform {

DecodedPictureCache& DecodedPictureCache::shared() {
    static DecodedPictureCache cache(VORN_DECODED_PICTURE_CACHE_BYTES,
                                     VORN_DECODED_PICTURE_LARGEST_KEPT_BYTES);
    return cache;
}

ImagePtr DecodedPictureCache::find(const std::string& key) {
    const std::lock_guard lock(mutex_);
    const auto found = byKey_.find(key);
    if (found == byKey_.end()) {
        return heldPicture(key);
    }
    // Splicing moves the node to the front without copying it, and its iterator stays valid, so
    // byKey_ needs no update.
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->second;
}

void DecodedPictureCache::insert(const std::string& key, ImagePtr picture) {
    if (!picture) {
        return;
    }
    const std::size_t cost = costOf(*picture);
    const std::lock_guard lock(mutex_);
    ++insertions_;
    // An older entry under this key leaves first with its own cost, so the total never counts a
    // key twice.
    if (const auto found = byKey_.find(key); found != byKey_.end()) {
        bytes_ -= costOf(*found->second->second);
        entries_.erase(found->second);
        byKey_.erase(found);
    }
    held_.erase(key);
    // A picture that passes this test fits the capacity alone, so the eviction loop below stops
    // before it reaches the new front entry.
    if (cost > std::min(capacity_, largestKept_)) {
        held_[key] = picture;
        return;
    }
    entries_.emplace_front(key, std::move(picture));
    byKey_[key] = entries_.begin();
    bytes_ += cost;
    while (bytes_ > capacity_) {
        dropLeastRecentlyUsed();
    }
}

void DecodedPictureCache::clear() {
    const std::lock_guard lock(mutex_);
    entries_.clear();
    byKey_.clear();
    held_.clear();
    bytes_ = 0;
}

std::size_t DecodedPictureCache::bytes() const {
    const std::lock_guard lock(mutex_);
    return bytes_;
}

std::size_t DecodedPictureCache::insertions() const {
    const std::lock_guard lock(mutex_);
    return insertions_;
}

std::size_t DecodedPictureCache::costOf(const Image& picture) {
    // The stride is the byte length of a whole row, padding included: 400 bytes by 50 rows cost
    // 20000.
    return static_cast<std::size_t>(cairo_image_surface_get_stride(picture.surface())) *
           static_cast<std::size_t>(picture.pixelHeight());
}

ImagePtr DecodedPictureCache::heldPicture(const std::string& key) {
    const auto found = held_.find(key);
    if (found == held_.end()) {
        return nullptr;
    }
    ImagePtr picture = found->second.lock();
    if (!picture) {
        held_.erase(found);  // let go by every holder: decoded again when next asked for
    }
    return picture;
}

void DecodedPictureCache::dropLeastRecentlyUsed() {
    // This refers into the list node, so the cost and the key must be read before pop_back
    // destroys it.
    const Entry& oldest = entries_.back();
    bytes_ -= costOf(*oldest.second);
    byKey_.erase(oldest.first);
    entries_.pop_back();
}

}  // namespace vorn::platform
