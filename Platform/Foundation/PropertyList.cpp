/*
 * Converts between property-list bytes, libplist's node trees and JSON values, and reads and
 * writes them as files. Bytes pass through one checked path: the emptiness, damage and nesting
 * checks come first, then libplist builds its tree, and the tree is copied into JSON and freed.
 * Shipped lists are read once and are simply absent on failure. Store files get several tries, and
 * their result tells a fresh start from a file that must be left alone. Writing runs the other
 * way, from JSON to a node tree to bytes to an atomic file write.
 */
#include "Platform/Foundation/PropertyList.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "Platform/Foundation/Base64.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NestingLimit.h"
#include "Platform/Foundation/Utf8.h"

namespace vorn::platform {
namespace {

// Freeing a node frees everything below it, so only the root of a tree is held this way. Items
// fetched from an array or dictionary still belong to it.
struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// The texts, data and serialized bytes that libplist hands out belong to the caller and are
// released with free, not with delete.
struct FreeDeleter {
    void operator()(char* text) const { std::free(text); }
};
using CText = std::unique_ptr<char, FreeDeleter>;

// Seconds between 1970 and 2001, the epoch of property-list dates.
constexpr std::int64_t kPlistEpochOffset = 978307200;

// Copies a node and all below it into JSON. `depth` counts the containers around the node: the
// root is 0, so containers at depths 0 to 255 are converted and one at 256 is dropped. What has no
// JSON form comes back as the absent value, and the caller decides: an array puts null in its
// place, a dictionary leaves the key out, and a root makes the whole reading fail.
Dictionary toJson(plist_t node, std::size_t depth) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return value != 0;
        }
        case PLIST_UINT: {
            std::uint64_t value = 0;
            plist_get_uint_val(node, &value);
            // The cast keeps the bits, which is how negative numbers survive: fromJson writes -1
            // as 18446744073709551615, and here that becomes -1 again.
            return static_cast<std::int64_t>(value);
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            if (!std::isfinite(value)) {
                // No size or position may come of it; JSON has no such number either.
                logFormat("property list: the real %@ is no finite number, left out", std::to_string(value));
                return absentValue();
            }
            return value;
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            char* raw = nullptr;
            if (plist_get_node_type(node) == PLIST_STRING) {
                plist_get_string_val(node, &raw);
            } else {
                plist_get_key_val(node, &raw);
            }
            const CText text(raw);
            // The reader hands over a text's bytes even when they are not UTF-8 (a stray byte, a lone
            // UTF-16 surrogate), which JSON cannot hold and the binary writer cannot write back readably.
            return text ? validUtf8(text.get()) : std::string();
        }
        case PLIST_DATA: {
            char* raw = nullptr;
            std::uint64_t length = 0;
            plist_get_data_val(node, &raw, &length);
            const CText bytes(raw);
            // With no buffer the length is taken as 0, so empty data gives an empty text.
            return base64Encode(std::string_view(bytes.get(), bytes ? length : 0));
        }
        case PLIST_DATE: {
            std::int32_t seconds = 0;
            std::int32_t microseconds = 0;
            plist_get_date_val(node, &seconds, &microseconds);
            // The sum is made in 64 bits, since the offset is a 64-bit number. A stored 0 becomes
            // 978307200, which prints as 2001-01-01T00:00:00Z. The microseconds are dropped.
            const std::time_t unixTime = static_cast<std::time_t>(seconds + kPlistEpochOffset);
            std::tm utc{};
            gmtime_r(&unixTime, &utc);
            char buffer[32];
            std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
            return std::string(buffer);
        }
        case PLIST_UID: {
            std::uint64_t value = 0;
            plist_get_uid_val(node, &value);
            // A UID becomes a plain integer, so writing the value back gives an integer node and
            // no longer a UID.
            return static_cast<std::int64_t>(value);
        }
        case PLIST_ARRAY: {
            if (depth >= kMaxNestingDepth) {
                return absentValue();
            }
            Dictionary list = Dictionary::array();
            const std::uint32_t count = plist_array_get_size(node);
            for (std::uint32_t i = 0; i < count; ++i) {
                // An item left out keeps its place, as null, so the items after it keep theirs.
                Dictionary item = toJson(plist_array_get_item(node, i), depth + 1);
                list.push_back(item.is_discarded() ? Dictionary(nullptr) : std::move(item));
            }
            return list;
        }
        case PLIST_DICT: {
            if (depth >= kMaxNestingDepth) {
                return absentValue();
            }
            Dictionary object = Dictionary::object();
            plist_dict_iter iterator = nullptr;
            plist_dict_new_iter(node, &iterator);
            while (true) {
                char* rawKey = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, iterator, &rawKey, &item);
                // Each round owns its key text, so it is released on every way out of the round. A
                // null item, not a null key, marks the end of the dictionary.
                const CText key(rawKey);
                if (!item) {
                    break;
                }
                if (Dictionary value = toJson(item, depth + 1); !value.is_discarded()) {
                    // Should two keys become the same text once made valid UTF-8, the later item
                    // replaces the earlier one.
                    object[key ? validUtf8(key.get()) : std::string()] = std::move(value);
                }
            }
            // The iterator is a plain allocation and no node, so it isn't released with
            // plist_free.
            std::free(iterator);
            return object;
        }
        default:
            return absentValue();
    }
}

// Builds a node tree that the caller owns; adding a child to a container hands the child over to
// it. Null yields no node, and containers skip it, so [1, null, 2] is written as [1, 2] and later
// items move up. Data and dates were turned into text on reading, so they are written as strings.
plist_t fromJson(const Dictionary& value) {
    switch (value.type()) {
        case Dictionary::value_t::boolean:
            return plist_new_bool(value.get<bool>() ? 1 : 0);
        case Dictionary::value_t::number_integer:
            return plist_new_uint(static_cast<std::uint64_t>(value.get<std::int64_t>()));
        case Dictionary::value_t::number_unsigned:
            return plist_new_uint(value.get<std::uint64_t>());
        case Dictionary::value_t::number_float:
            return plist_new_real(value.get<double>());
        case Dictionary::value_t::string:
            return plist_new_string(value.get_ref<const std::string&>().c_str());
        case Dictionary::value_t::array: {
            plist_t list = plist_new_array();
            for (const Dictionary& item : value) {
                if (plist_t child = fromJson(item)) {
                    plist_array_append_item(list, child);
                }
            }
            return list;
        }
        case Dictionary::value_t::object: {
            plist_t object = plist_new_dict();
            for (const auto& [key, item] : value.items()) {
                if (plist_t child = fromJson(item)) {
                    plist_dict_set_item(object, key.c_str(), child);
                }
            }
            return object;
        }
        default:
            return nullptr;
    }
}

// Checked before the reader sees the bytes: it recurses as deep as the input nests, and aborts the
// process on a text with a NUL character (which XML cannot hold at all).
bool isUnsafeToRead(std::string_view bytes) {
    // The prefix chooses the check, because a binary list holds NUL bytes as a matter of course
    // while in any other input a single one is reason to refuse. XML in UTF-16 is refused by that
    // rule too.
    if (bytes.starts_with("bplist")) {
        return binaryPropertyListIsUnsafeToRead(bytes);
    }
    return bytes.find('\0') != std::string_view::npos || xmlPropertyListNestsDeeperThan(bytes);
}

// The largest property list of the bundle read: far above what a configuration or a language table holds.
constexpr std::uintmax_t kLargestBundleList = 64 * 1024 * 1024;

// The property list `bytes` hold, or why they hold none.
struct PropertyListReading {
    // Exactly one of the two is filled. The problem is worded to follow "refused: " in a log line.
    std::optional<Dictionary> value;
    std::string problem;
};

PropertyListReading readPropertyListBytes(std::string_view bytes) {
    if (bytes.empty()) {
        return {.problem = "it is empty"};
    }
    // The nesting check would refuse such a file as well; asking first gives the log the true
    // reason.
    if (bytes.starts_with("bplist") && !binaryPropertyListIsWhole(bytes)) {
        return {.problem = "truncated or damaged (its header or trailer cannot be followed)"};
    }
    if (isUnsafeToRead(bytes)) {
        // The check answers only yes or no, so the message names all the causes it may stand for.
        return {.problem = format("nested deeper than %d levels, shared lists unfolding without end, or a "
                                  "text holds a NUL character",
                                  kMaxNestingDepth)};
    }
    plist_t raw = nullptr;
    // The length is passed in 32 bits. The file readers ask for at most 64 MiB and 16 MiB, far
    // below that range. On failure `raw` stays null.
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
    const PlistPtr root(raw);
    Dictionary value = root ? toJson(root.get(), 0) : absentValue();
    // Also reached when the list was read but its root has no JSON form, such as a lone infinite
    // real.
    if (value.is_discarded()) {
        return {.problem =
                    "no property list can be read from it (truncated, damaged, or declaring entities "
                    "of its own)"};
    }
    return {.value = std::move(value)};
}

}  // namespace

std::optional<Dictionary> parsePropertyList(std::string_view bytes) {
    PropertyListReading reading = readPropertyListBytes(bytes);
    // Empty input gives no value and no log line.
    if (!bytes.empty() && !reading.value) {
        logFormat("property list refused: %@", reading.problem);
    }
    return std::move(reading.value);
}

// A missing file is no error and isn't logged. Any other failure is logged with its path, and
// there is no second try.
std::optional<Dictionary> readPropertyList(const std::string& path) {
    const FileReading file = FileManager::defaultManager().readStoredFile(path, kLargestBundleList);
    if (file.outcome == FileReading::Outcome::Missing) {
        return std::nullopt;
    }
    PropertyListReading reading = file.outcome == FileReading::Outcome::Read
                                      ? readPropertyListBytes(file.bytes)
                                      : PropertyListReading{.problem = file.problem};
    if (!reading.value) {
        logFormat("property list %@ refused: %@", path, reading.problem);
    }
    return std::move(reading.value);
}

namespace {

// Reads of a store file that fail are made this many times in all before the file counts as unreadable.
constexpr int kDataFileReadTries = 3;

// Both ways out return an empty dictionary not marked unreadable, so the store goes on as if new.
StoredDictionary setAsideDamaged(const std::string& path, std::string_view store) {
    if (const auto aside = FileManager::defaultManager().moveAsideDamaged(path)) {
        logFormat("%@ unreadable, starting empty; the damaged file is kept as %@", store, *aside);
    } else {
        logFormat("%@ unreadable, starting empty: %@", store, path);
    }
    return {};
}

}  // namespace

// Failed readings and unparsable ones share the same three tries, but only two unparsable ones
// count as damage. Failed, unparsable, unparsable moves the file aside; unparsable, failed, failed
// leaves it in place and reports it unreadable, as does a single unparsable reading on the last
// try.
StoredDictionary readDataFile(const std::string& path, std::string_view store) {
    const FileManager& files = FileManager::defaultManager();
    bool readUnparsable = false;
    std::string lastProblem;
    for (int reading = 0; reading < kDataFileReadTries; ++reading) {
        // Read as every stored file is: a pipe, a device or a huge file in its place is refused at once,
        // never waited on or read without end.
        const FileReading found = files.readStoredFile(path, kLargestDataFile);
        switch (found.outcome) {
            case FileReading::Outcome::Missing:
                return {};
            case FileReading::Outcome::Refused:
                logLine(found.problem);
                return setAsideDamaged(path, store);
            case FileReading::Outcome::Failed:
                lastProblem = found.problem;
                // This goes on to the next try, while the break below leaves only the switch and
                // carries on to parsing.
                continue;
            case FileReading::Outcome::Read:
                break;
        }
        // A list that parses but has no dictionary at its root counts as unparsable, and so does
        // an empty file.
        if (auto stored = parsePropertyList(found.bytes); stored && stored->is_object()) {
            if (reading > 0) {
                logFormat("%@ read at try %d of %d (the one before: %@)", store, reading + 1,
                          kDataFileReadTries, lastProblem);
            }
            return {std::move(*stored), false};
        }
        // One reading may have met a failure of the moment on the way; a second one tells damage apart.
        if (readUnparsable) {
            return setAsideDamaged(path, store);
        }
        readUnparsable = true;
        lastProblem = path + " did not read as a property list once";
    }
    // Reached only when the tries ran out with neither a good reading nor a second unparsable one.
    // The flag tells the store not to take the empty dictionary for the file's content.
    logFormat("%@ cannot be read for now (%@; %d tries): the file is left as it is", store, lastProblem,
              kDataFileReadTries);
    return {Dictionary::object(), true};
}

std::string serializePropertyList(const Dictionary& value, PropertyListFormat format) {
    const PlistPtr root(fromJson(value));
    if (!root) {
        return {};
    }
    char* raw = nullptr;
    std::uint32_t length = 0;
    if (format == PropertyListFormat::Binary) {
        plist_to_bin(root.get(), &raw, &length);
    } else {
        plist_to_xml(root.get(), &raw, &length);
    }
    const CText bytes(raw);
    // The length is given explicitly because binary output contains NUL bytes. An empty result
    // means nothing could be serialized.
    return bytes ? std::string(bytes.get(), length) : std::string();
}

bool writePropertyList(const std::string& path, const Dictionary& value, PropertyListFormat format) {
    const std::string bytes = serializePropertyList(value, format);
    // When serializing yields nothing the file isn't touched, so its former content stays.
    return !bytes.empty() && FileManager::defaultManager().writeAtomically(path, bytes);
}

}  // namespace vorn::platform
