// Pictures of the project's bundle: every picture sits under "www" of projectinfo.bundle, in a folder,
// found by its name without extension and its extension as type.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// The file of the picture `name` (with its extension) in the folder "www/<folder>"; none when the
// bundle has no such file. A name without an extension matches a file of exactly that name.
std::optional<std::string> bundleImagePath(std::string_view name, std::string_view folder);
// The tab bar's icons sit in "images/icon".
std::optional<std::string> bundleIconPath(std::string_view name);

}  // namespace vorn
