// The places of an object's entries by key, kept beside the entries themselves (JsonObject.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vorn::platform {

// A hash of a key keyed with a secret the process draws at its first use (SipHash-2-4): whoever sends
// the keys cannot know it, so cannot choose keys that all fall on the same slots of an index.
std::uint64_t keyHash(std::string_view key);

// SipHash-2-4 of `bytes` under a given 128-bit key, which keyHash uses with the process's secret.
std::uint64_t sipHash24(std::string_view bytes, std::uint64_t key0, std::uint64_t key1);

// An open-addressed table (linear probing, at most half full) of entry places and their keys' hashes. It
// keeps no keys: a lookup asks the caller whether the entry at a place holds the key it looks for.
class KeyIndex {
  public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    bool empty() const { return slots_.empty(); }
    // Lets the table go with its storage.
    void clear();

    // The place of the entry whose key hashes to `hash` and that `holdsKey(place)` confirms, or npos.
    template <class HoldsKey>
    std::size_t find(std::uint64_t hash, HoldsKey holdsKey) const {
        if (slots_.empty()) {
            return npos;
        }
        const std::size_t mask = slots_.size() - 1;
        const auto shortHash = static_cast<std::uint32_t>(hash);
        for (std::size_t slot = shortHash & mask;; slot = (slot + 1) & mask) {
            const Slot& candidate = slots_[slot];
            if (candidate.place == kEmpty) {
                return npos;
            }
            if (candidate.hash == shortHash && holdsKey(candidate.place)) {
                return candidate.place;
            }
        }
    }

    // Notes the entry just added at `place` (the object's last) under its key's hash.
    void add(std::uint64_t hash, std::size_t place);

    // Takes out the entries at places [first, last); the places after them move down by as many.
    void remove(std::size_t first, std::size_t last);

  private:
    struct Slot {
        std::uint32_t place;
        std::uint32_t hash;  // the low half of the key's hash, which also gives its first slot
    };
    static constexpr std::uint32_t kEmpty = UINT32_MAX;

    void put(Slot slot);
    void rebuild(std::size_t slotCount, std::size_t first, std::size_t last);

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace vorn::platform
