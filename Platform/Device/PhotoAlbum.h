// The device's photo album: pictures written into it, with the writer's completion on the main loop.
// The album keeps what it holds for the console and the tests, which can also make the next writes fail
// (a full device, access refused). Each write is announced as it is taken or refused, so that the
// console can say what became of the picture.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorn::platform {

// Posted for each write: a refused one carries the error text in the user info's "error".
inline constexpr const char* kPhotoAlbumWriteNotification = "VornPhotoAlbumWriteNotification";

class PhotoAlbum {
  public:
    // The error text of a failed write, none on success.
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    static PhotoAlbum& shared();

    // Writes an encoded picture (PNG); the completion runs on the main loop afterwards.
    void writeImage(std::string pngData, Completion completion);
    const std::vector<std::string>& savedImages() const { return saved_; }

    // Makes the writes fail with `error` until told otherwise (none: they succeed again).
    void failWrites(std::optional<std::string> error) { failure_ = std::move(error); }
    // Empty, and writes succeed (tests).
    void reset();

  private:
    std::vector<std::string> saved_;
    std::optional<std::string> failure_;
};

}  // namespace vorn::platform
