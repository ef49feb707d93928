// Property lists (XML and binary) read and written through libplist, held as JSON values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::platform {

enum class PropertyListFormat { Xml, Binary };

// Data values arrive as Base64 text and dates as "yyyy-MM-ddTHH:mm:ssZ" text.
std::optional<Dictionary> parsePropertyList(std::string_view bytes);
std::optional<Dictionary> readPropertyList(const std::string& path);

// JSON null has no property-list form: null entries are left out.
std::string serializePropertyList(const Dictionary& value,
                                  PropertyListFormat format = PropertyListFormat::Xml);
bool writePropertyList(const std::string& path, const Dictionary& value,
                       PropertyListFormat format = PropertyListFormat::Xml, bool ownerOnly = false);

}  // namespace vorn::platform
