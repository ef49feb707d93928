// Property lists (XML and binary) read and written through libplist, held as JSON values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::platform {

enum class PropertyListFormat { Xml, Binary };

// Data values arrive as Base64 text and dates as "yyyy-MM-ddTHH:mm:ssZ" text. A list nested deeper than
// the nesting limit is refused with a log line.
std::optional<Dictionary> parsePropertyList(std::string_view bytes);
// A property list the application ships (its bundle's); stored ones go through `readDataFile`.
std::optional<Dictionary> readPropertyList(const std::string& path);

// The largest store file read back: far above what the settings or the keychain hold.
inline constexpr std::uintmax_t kLargestDataFile = 16 * 1024 * 1024;

// What a store found in its file in the data folder.
struct StoredDictionary {
    Dictionary values = Dictionary::object();  // empty when there was nothing to read
    // The file is there but could not be read, for now (an I/O error, no permission): the store holds
    // this run's values in memory only and leaves the file as it is for the next start to read.
    bool unreadable = false;
};

// A store's dictionary kept in the data folder (`store` names it in the log), read bounded: only a
// regular file of at most kLargestDataFile bytes, opened without waiting. A missing file holds nothing.
// An open or a read that fails is tried again a few times; when it still fails the file is unreadable
// for now, and left in place. Only what the file holds is taken for damage: something that is no small
// regular file (a pipe, a device, a file too large), or a list that does not parse on two readings, is
// moved aside (kept for inspection, named in the log) so that the store starts empty and its next save
// writes a sound file.
StoredDictionary readDataFile(const std::string& path, std::string_view store);

// JSON null has no property-list form: null entries are left out.
std::string serializePropertyList(const Dictionary& value,
                                  PropertyListFormat format = PropertyListFormat::Xml);
// Written atomically, owner-only.
bool writePropertyList(const std::string& path, const Dictionary& value,
                       PropertyListFormat format = PropertyListFormat::Xml);

}  // namespace vorn::platform
