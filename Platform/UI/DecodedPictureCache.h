// Decoded pictures kept for their next use, up to a number of bytes of bitmap (a build setting): the
// least recently used are dropped first and decoded again when next asked for. A picture larger than a
// bound (the whole cache unless told) is not kept but shared while anything holds it: a screenful
// decoded from a huge file is let go once the views showing it keep it shrunk to what they draw.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "Platform/UI/Image.h"

namespace vorn::platform {

class DecodedPictureCache {
  public:
    // The shared cache, of the build's size.
    static DecodedPictureCache& shared();

    explicit DecodedPictureCache(std::size_t capacityBytes)
        : DecodedPictureCache(capacityBytes, capacityBytes) {}
    DecodedPictureCache(std::size_t capacityBytes, std::size_t largestKeptBytes)
        : capacity_(capacityBytes), largestKept_(largestKeptBytes) {}

    // The picture kept under `key`, now the most recently used; none when it is not kept.
    ImagePtr find(const std::string& key);
    // Keeps `picture` under `key` (replacing what was there), dropping the least recently used until the
    // cache is within its size; a picture over the largest kept is only shared while held.
    void insert(const std::string& key, ImagePtr picture);
    void clear();

    std::size_t bytes() const;
    // Pictures put in so far (each one decoded), for telling whether a use decoded anything.
    std::size_t insertions() const;
    std::size_t capacity() const { return capacity_; }
    // Bytes of bitmap a picture holds.
    static std::size_t costOf(const Image& picture);

  private:
    using Entry = std::pair<std::string, ImagePtr>;

    // A picture too large to keep that something still holds; the caller holds the lock.
    ImagePtr heldPicture(const std::string& key);
    void dropLeastRecentlyUsed();

    const std::size_t capacity_;
    const std::size_t largestKept_;
    std::unordered_map<std::string, std::weak_ptr<const Image>> held_;  // pictures too large to keep
    std::size_t bytes_ = 0;
    std::size_t insertions_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
    mutable std::mutex mutex_;  // background reads of cached files decode off the main thread
};

}  // namespace vorn::platform
