// Pictures the server hands out: the fixtures' own pictures and the ones the app uploads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn::demo {

// "png", "jpg" or "gif" when the bytes begin like a picture of that kind; uploads are taken by what they
// hold, not by the name the client gave them.
std::optional<std::string> pictureExtension(std::string_view bytes);

// The content type to serve a picture file with, by its extension.
std::string pictureContentType(std::string_view fileName);

// A name the server itself made or lists: letters, digits, "_" and "-", one dot and a picture extension.
bool isPictureName(std::string_view name);

// The file in `folder` that serves a picture name. The app asks for sized variants ("tea_r160x120.png"
// for "tea.png"); the server keeps one size, so a variant it has no file for is served from the plain
// picture.
std::optional<std::string> findPicture(const std::string& folder, std::string_view name);

// Saves uploaded pictures under names of its own making.
class UploadFolder {
  public:
    explicit UploadFolder(std::string folder) : folder_(std::move(folder)) {}

    const std::string& folder() const { return folder_; }

    // Writes the picture under a fresh random name with the extension of its kind; answers the name, or
    // none when the bytes are no picture or cannot be written.
    std::optional<std::string> save(std::string_view bytes) const;

  private:
    std::string folder_;
};

// A new, owner-only folder under the system's temporary folder.
std::string createTemporaryFolder(std::string_view prefix);

}  // namespace vorn::demo
