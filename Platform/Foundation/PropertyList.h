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

// A store's dictionary kept in the data folder (`store` names it in the log), read bounded: only a
// regular file of at most kLargestDataFile bytes, opened without waiting. A missing file answers none;
// so does anything else that holds no readable dictionary (a pipe, a device, a file too large, a damaged
// list), which is moved aside (kept for inspection, named in the log) so that the store starts empty and
// its next save writes a sound file.
std::optional<Dictionary> readDataFile(const std::string& path, std::string_view store);

// JSON null has no property-list form: null entries are left out.
std::string serializePropertyList(const Dictionary& value,
                                  PropertyListFormat format = PropertyListFormat::Xml);
// Written atomically, owner-only.
bool writePropertyList(const std::string& path, const Dictionary& value,
                       PropertyListFormat format = PropertyListFormat::Xml);

}  // namespace vorn::platform
