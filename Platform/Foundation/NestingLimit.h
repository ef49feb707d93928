// The one nesting limit for data from outside: JSON (descriptions, replies, opened addresses, fixtures)
// and property lists (bundle files, user defaults, the keychain file). Deeper input is refused before
// anything walks it recursively, so no input can exhaust the stack.
#pragma once

#include <cstddef>
#include <string_view>

namespace vorn::platform {

// Arrays and objects (dictionaries) inside each other; a flat list or dictionary is one level.
inline constexpr std::size_t kMaxNestingDepth = 256;
// The levels a store may wrap around a value it keeps (the user defaults' own dictionary, a record of a
// list of records): JSON is accepted this much shallower than the limit, so that whatever was accepted
// can be stored and read back.
inline constexpr std::size_t kStoreWrappingLevels = 4;
inline constexpr std::size_t kMaxJsonNestingDepth = kMaxNestingDepth - kStoreWrappingLevels;

// JSON deeper than kMaxJsonNestingDepth is refused by parseJson (Value.h) as it parses.

// The same for an XML property list: <array> and <dict> elements, outside comments and CDATA sections.
bool xmlPropertyListNestsDeeperThan(std::string_view text, std::size_t limit = kMaxNestingDepth);

// Whether a binary property list ("bplist00") must not reach the reader: nested deeper than `limit`
// (its object references are walked without recursion), holding a reference cycle (no property list can)
// or shared containers that would unfold into far more values than the file holds, or a text with a NUL
// character in it (the reader aborts the process on one). A header or trailer that cannot be followed
// is refused too, rather than trusted.
bool binaryPropertyListIsUnsafeToRead(std::string_view bytes, std::size_t limit = kMaxNestingDepth);

// Whether a binary property list's header and trailer can be followed: false for a truncated or damaged
// file, which is refused for that reason before its nesting is looked at.
bool binaryPropertyListIsWhole(std::string_view bytes);

}  // namespace vorn::platform
