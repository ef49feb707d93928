// Pictures as this layer hands them over: the file's bytes, undecoded, and the picture server's names
// for a picture's size variants.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// Whether the bytes begin like a picture file (PNG, JPEG or GIF).
bool isPictureData(std::string_view bytes);

// `url` with `suffix` put before the extension of its last path component; none when that component
// has no extension.
std::optional<std::string> urlWithSuffixBeforeExtension(std::string_view url, std::string_view suffix);

// The bytes of a picture file of the application bundle; none when the bundle has no such file.
std::optional<std::string> bundlePictureData(std::string_view fileName);

}  // namespace vorn
