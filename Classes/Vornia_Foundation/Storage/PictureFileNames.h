// How a picture's address becomes its file name in the picture cache folder, and in which format the
// picture is written there.
#pragma once

#include <string>
#include <string_view>

namespace vorn {

enum class PictureFormat { Png, Jpeg };

// An address of 8 characters or more loses a leading "http://" (any case) and has every "/" replaced by
// "~###~"; a shorter one is used unchanged. A name that could leave the folder or that the file system
// cannot hold ("/", "..", a NUL, an empty or too long name) becomes the SHA-256 of the address instead,
// with ".png" or ".jpg" after it.
std::string pictureFileName(std::string_view address);

// PNG when the derived name, lower-cased, holds "png" (and for every address of 7 characters or fewer),
// JPEG otherwise.
PictureFormat pictureFormat(std::string_view address);

}  // namespace vorn
