// Pictures decoded at the size they are shown: a picture far larger than its view is shrunk while it
// is decoded, so that its full-size bitmap is never kept (nor, for most files, ever made).
#pragma once

#include <string>
#include <string_view>

#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageCodec.h"
#include "Platform/UI/View.h"

namespace vorn::platform {

// The pixels of the main screen: the box a picture shown at no known size is decoded to cover.
codec::PixelBox screenPixelBox();
// The pixels of `points` on the main screen; the screen's box when `points` is empty.
codec::PixelBox pixelBoxForPoints(Size points);
// The same, never more than the screen's box: what a picture shown at `points` is decoded for.
codec::PixelBox pixelBoxShowingPoints(Size points);

// The pixels `view` needs to draw `points` of a picture sharply: the screen's scale times every zoom on
// the way up, at most the screen's box (a picture is never decoded larger).
codec::PixelBox pixelBoxShowing(const View& view, Size points);

// Encoded bytes (PNG or JPEG) decoded to cover `box`. The picture keeps its size in points: shrinking
// it raises its scale (pixels per point) instead. None when the bytes are not a picture.
ImagePtr decodePicture(std::string_view bytes, codec::PixelBox box, double scale = 1);

// What reading a picture file came to: the picture, or why there is none.
struct PictureFileReading {
    enum class Problem {
        none,
        missing,        // nothing at the path
        unreadable,     // no regular file, a file too long, or a read that failed: `detail` says which
        notAPicture,    // no PNG or JPEG, or one that does not decode
        tooManyPixels,  // its header claims more than a picture may have: `detail` says how many
    };
    ImagePtr picture;
    Problem problem = Problem::none;
    std::string detail;

    explicit operator bool() const { return picture != nullptr; }
};

// A picture file decoded to cover `box`, as `decodePictureFile`, saying why it gave no picture; nothing
// is logged.
PictureFileReading readPictureFile(const std::string& path, codec::PixelBox box);

// A picture file of the application (its bundle's pictures) decoded to cover `box`, by default the
// screen's: such a picture is never shown larger, whatever size its file has. A "@2x" before the
// extension gives scale 2, as with `Image::fromFile`, and the picture keeps the file's name. None when
// the file is unreadable or no picture.
ImagePtr decodePictureFile(const std::string& path, codec::PixelBox box = screenPixelBox());

// `picture` shrunk to cover `box` as `decodePicture` would, keeping its size in points, its name and its
// stretch caps; `picture` itself when it is less than twice the size the box needs.
ImagePtr shrinkPicture(const ImagePtr& picture, codec::PixelBox box);

// `picture` shrunk to the pixels `view` draws `points` of it at (see `pixelBoxShowing`); `picture` itself
// while `points` is empty (a view not laid out yet does not know what it draws).
ImagePtr shrinkPictureShowing(const ImagePtr& picture, const View& view, Size points);

}  // namespace vorn::platform
