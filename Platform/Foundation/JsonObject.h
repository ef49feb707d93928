// The object of the application's JSON values: its entries in the order they came (server records are
// kept and written out exactly as the server sends them), and, once an object holds more than a few
// entries, an index of their places by key beside them. Reading a text or looking keys up costs time in
// proportion to the keys, never to their square, however many keys an object holds; small objects are
// searched in a line and pay nothing for the index.
//
// The rules of the JSON library's own ordered object are kept: adding a key that is there already leaves
// the entry as it is (so a parsed text's repeated key keeps its first place and takes its last value, and
// of a braced list's equal keys the first counts); taking entries out keeps the order of the others.
#pragma once

#include <algorithm>
#include <compare>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Foundation/KeyIndex.h"

namespace vorn::platform {

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class JsonObject {
    using Entries = std::vector<std::pair<const Key, T>, Allocator>;

  public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = typename Entries::value_type;
    using allocator_type = Allocator;
    using size_type = typename Entries::size_type;
    using difference_type = typename Entries::difference_type;
    using reference = typename Entries::reference;
    using const_reference = typename Entries::const_reference;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;
    // Keys are only ever told equal or not (the JSON library reads this for its lookups by other types).
    using key_compare = std::equal_to<>;

    // From this many entries on, an object keeps its index; below it a search in a line costs less.
    static constexpr size_type kIndexedFrom = 16;

    JsonObject() = default;
    template <class InputIterator>
    JsonObject(InputIterator first, InputIterator last) {
        insert(first, last);
    }
    JsonObject(std::initializer_list<value_type> entries) { insert(entries.begin(), entries.end()); }

    iterator begin() noexcept { return entries_.begin(); }
    iterator end() noexcept { return entries_.end(); }
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }
    const_iterator cbegin() const noexcept { return entries_.cbegin(); }
    const_iterator cend() const noexcept { return entries_.cend(); }

    bool empty() const noexcept { return entries_.empty(); }
    size_type size() const noexcept { return entries_.size(); }
    size_type max_size() const noexcept { return entries_.max_size(); }
    void reserve(size_type count) { entries_.reserve(count); }
    void clear() noexcept {
        entries_.clear();
        index_.clear();
    }

    template <class KeyLike>
    iterator find(const KeyLike& key) {
        return begin() + static_cast<difference_type>(placeOf(key));
    }
    template <class KeyLike>
    const_iterator find(const KeyLike& key) const {
        return begin() + static_cast<difference_type>(placeOf(key));
    }
    template <class KeyLike>
    size_type count(const KeyLike& key) const {
        return placeOf(key) == size() ? 0 : 1;
    }
    template <class KeyLike>
    T& at(const KeyLike& key) {
        return const_cast<T&>(std::as_const(*this).at(key));
    }
    template <class KeyLike>
    const T& at(const KeyLike& key) const {
        const size_type place = placeOf(key);
        if (place == size()) {
            throw std::out_of_range("key not found");
        }
        return entries_[place].second;
    }
    template <class KeyLike>
    T& operator[](KeyLike&& key) {
        return emplace(std::forward<KeyLike>(key), T{}).first->second;
    }
    template <class KeyLike>
    const T& operator[](const KeyLike& key) const {
        return at(key);
    }

    // Adds the entry at the end unless its key is there already, in which case nothing changes.
    template <class KeyLike, class... Arguments>
    std::pair<iterator, bool> emplace(KeyLike&& key, Arguments&&... arguments) {
        const std::string_view text(key);
        const std::uint64_t hash = index_.empty() ? 0 : keyHash(text);
        const size_type place = index_.empty() ? lineSearch(text) : indexSearch(text, hash);
        if (place != size()) {
            return {begin() + static_cast<difference_type>(place), false};
        }
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<KeyLike>(key)),
                              std::forward_as_tuple(std::forward<Arguments>(arguments)...));
        noteAdded(hash);
        return {std::prev(end()), true};
    }
    std::pair<iterator, bool> insert(const value_type& entry) { return emplace(entry.first, entry.second); }
    std::pair<iterator, bool> insert(value_type&& entry) {
        return emplace(entry.first, std::move(entry.second));
    }
    template <class InputIterator>
    void insert(InputIterator first, InputIterator last) {
        for (; first != last; ++first) {
            const auto& entry = *first;
            emplace(entry.first, entry.second);
        }
    }

    template <class KeyLike>
    requires std::is_convertible_v<const KeyLike&, std::string_view> size_type erase(const KeyLike& key) {
        const size_type place = placeOf(key);
        if (place == size()) {
            return 0;
        }
        erase(begin() + static_cast<difference_type>(place));
        return 1;
    }
    iterator erase(const_iterator position) { return erase(position, std::next(position)); }
    iterator erase(const_iterator first, const_iterator last) {
        const auto from = static_cast<size_type>(first - cbegin());
        const auto to = static_cast<size_type>(last - cbegin());
        if (from == to) {
            return begin() + static_cast<difference_type>(from);
        }
        closeGap(from, to);
        if (size() < kIndexedFrom) {
            index_.clear();
        } else {
            index_.remove(from, to);
        }
        return begin() + static_cast<difference_type>(from);
    }

    void swap(JsonObject& other) noexcept {
        entries_.swap(other.entries_);
        std::swap(index_, other.index_);
    }
    friend void swap(JsonObject& one, JsonObject& other) noexcept { one.swap(other); }

    // Objects compare entry by entry, in order, as the JSON library's ordered object does.
    friend bool operator==(const JsonObject& one, const JsonObject& other) {
        return one.entries_ == other.entries_;
    }
    friend auto operator<=>(const JsonObject& one, const JsonObject& other) {
        return one.entries_ <=> other.entries_;
    }

  private:
    template <class KeyLike>
    size_type placeOf(const KeyLike& key) const {
        const std::string_view text(key);
        return index_.empty() ? lineSearch(text) : indexSearch(text, keyHash(text));
    }
    size_type lineSearch(std::string_view key) const {
        const auto found = std::find_if(entries_.begin(), entries_.end(), [key](const value_type& entry) {
            return std::string_view(entry.first) == key;
        });
        return static_cast<size_type>(found - entries_.begin());
    }
    size_type indexSearch(std::string_view key, std::uint64_t hash) const {
        const std::size_t place = index_.find(hash, [this, key](std::size_t candidate) {
            return std::string_view(entries_[candidate].first) == key;
        });
        return place == KeyIndex::npos ? size() : place;
    }
    // Indexes the entry just added; the entry that brings the object to kIndexedFrom builds the index.
    void noteAdded(std::uint64_t hash) {
        if (!index_.empty()) {
            index_.add(hash, size() - 1);
        } else if (size() >= kIndexedFrom) {
            for (size_type place = 0; place < size(); ++place) {
                index_.add(keyHash(std::string_view(entries_[place].first)), place);
            }
        }
    }
    // Entries hold constant keys, so they cannot be assigned: each one after the gap is made again in the
    // place of one taken out, and the end of the storage let go.
    void closeGap(size_type from, size_type to) {
        size_type into = from;
        for (size_type later = to; later < size(); ++later, ++into) {
            std::destroy_at(&entries_[into]);
            std::construct_at(&entries_[into], std::move(entries_[later]));
        }
        while (entries_.size() > into) {
            entries_.pop_back();
        }
    }

    Entries entries_;
    KeyIndex index_;
};

// The application's JSON value, whose objects are JsonObjects.
using OrderedJson = nlohmann::basic_json<JsonObject>;

}  // namespace vorn::platform
