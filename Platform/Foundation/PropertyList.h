// Property lists (XML and binary) read and written through libplist, held as JSON values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::platform {

enum class PropertyListFormat { Xml, Binary };

// Data values arrive as Base64 text and dates as "yyyy-MM-ddTHH:mm:ssZ" text. A list nested deeper than
// the nesting limit is refused with a log line.
std::optional<Dictionary> parsePropertyList(std::string_view bytes);
std::optional<Dictionary> readPropertyList(const std::string& path);

// A store's dictionary kept in the data folder (`store` names it in the log). A missing file answers none;
// so does a file that holds no readable dictionary, which is moved aside (kept for inspection, named in
// the log) so that the store starts empty and its next save writes a sound file.
std::optional<Dictionary> readDataFile(const std::string& path, std::string_view store);

// JSON null has no property-list form: null entries are left out.
std::string serializePropertyList(const Dictionary& value,
                                  PropertyListFormat format = PropertyListFormat::Xml);
// Written atomically, owner-only.
bool writePropertyList(const std::string& path, const Dictionary& value,
                       PropertyListFormat format = PropertyListFormat::Xml);

}  // namespace vorn::platform
