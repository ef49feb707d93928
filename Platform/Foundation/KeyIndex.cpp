/*
 * Maps key hashes to the places of entries through a probed slot table, and computes the keyed
 * hash as well. The result of keyHash goes to add, which grows the table when needed and lets put
 * find a free slot. Growth and removal both go through rebuild, which lays the remaining slots out
 * afresh. The table holds places and short hashes only, so add and remove must be called in step
 * with changes to the entries.
 */
#include "Platform/Foundation/KeyIndex.h"

#include <bit>
#include <cstring>
#include <random>
#include <stdexcept>

namespace vorn::platform {
namespace {

// Entries an index holds at most: each slot's place and hash are 32 bits, and the table is at most half
// full. An object of that many keys is far past any text the application reads.
constexpr std::size_t kMostPlaces = std::size_t{1} << 31;
// A power of two, which doubling preserves, so that the size minus one works as the mask in put
// and find.
constexpr std::size_t kFewestSlots = 32;

struct SipState {
    std::uint64_t v0, v1, v2, v3;

    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13) ^ v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16) ^ v2;
        v0 += v3;
        v3 = std::rotl(v3, 21) ^ v0;
        v2 += v1;
        v1 = std::rotl(v1, 17) ^ v2;
        v2 = std::rotl(v2, 32);
    }
    void take(std::uint64_t word) {
        v3 ^= word;
        round();
        round();
        v0 ^= word;
    }
};

std::uint64_t littleEndianWord(const char* bytes, std::size_t count) {
    std::uint64_t word = 0;
    for (std::size_t byte = 0; byte < count; ++byte) {
        word |= std::uint64_t{static_cast<unsigned char>(bytes[byte])} << (8 * byte);
    }
    return word;
}

struct ProcessSecret {
    std::uint64_t key0;
    std::uint64_t key1;
};

ProcessSecret drawSecret() {
    std::random_device device;
    const auto word = [&device] {
        return (std::uint64_t{device()} << 32) | device();
    };
    return {word(), word()};
}

}  // namespace

std::uint64_t sipHash24(std::string_view bytes, std::uint64_t key0, std::uint64_t key1) {
    SipState state{key0 ^ 0x736f6d6570736575ULL, key1 ^ 0x646f72616e646f6dULL, key0 ^ 0x6c7967656e657261ULL,
                   key1 ^ 0x7465646279746573ULL};
    const std::size_t whole = bytes.size() - bytes.size() % 8;
    for (std::size_t offset = 0; offset < whole; offset += 8) {
        state.take(littleEndianWord(bytes.data() + offset, 8));
    }
    // The last word carries the length modulo 256 in its top byte and the 0 to 7 leftover bytes
    // below it: 11 bytes give one whole word, then three bytes under 0x0B.
    state.take((std::uint64_t{bytes.size()} << 56) |
               littleEndianWord(bytes.data() + whole, bytes.size() - whole));
    state.v2 ^= 0xff;
    for (int round = 0; round < 4; ++round) {
        state.round();
    }
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

std::uint64_t keyHash(std::string_view key) {
    static const ProcessSecret secret = drawSecret();
    return sipHash24(key, secret.key0, secret.key1);
}

void KeyIndex::clear() {
    std::vector<Slot>().swap(slots_);
    count_ = 0;
}

void KeyIndex::add(std::uint64_t hash, std::size_t place) {
    if (place >= kMostPlaces) {
        throw std::length_error("a JSON object holds too many keys to index");
    }
    // Keeps at least half the slots empty, so that a probe ends: with 32 slots the 17th entry
    // needs 34 and doubles the table to 64. The empty range [place, place) makes rebuild drop and
    // move nothing.
    if (2 * (count_ + 1) > slots_.size()) {
        rebuild(slots_.empty() ? kFewestSlots : 2 * slots_.size(), place, place);
    }
    put({static_cast<std::uint32_t>(place), static_cast<std::uint32_t>(hash)});
    ++count_;
}

// Rebuilds at the same size instead of emptying slots in place, since a hole within a probe run
// would make find stop before later entries. Removing [2, 4) drops places 2 and 3 and turns 5 into
// 3.
void KeyIndex::remove(std::size_t first, std::size_t last) {
    rebuild(slots_.size(), first, last);
}

void KeyIndex::put(Slot slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = slot.hash & mask;
    while (slots_[at].place != kEmpty) {
        at = (at + 1) & mask;
    }
    slots_[at] = slot;
}

// Lays every slot out again in a table of `slotCount` slots, leaving out places [first, last) and moving
// the places after them down.
void KeyIndex::rebuild(std::size_t slotCount, std::size_t first, std::size_t last) {
    std::vector<Slot> old(slotCount, Slot{kEmpty, 0});
    old.swap(slots_);
    count_ = 0;
    const auto removed = static_cast<std::uint32_t>(last - first);
    for (Slot slot : old) {
        if (slot.place == kEmpty || (slot.place >= first && slot.place < last)) {
            continue;
        }
        if (slot.place >= last) {
            slot.place -= removed;
        }
        put(slot);
        ++count_;
    }
}

}  // namespace vorn::platform
