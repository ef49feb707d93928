// Pictures: an immutable bitmap (cairo ARGB32, premultiplied) with a scale (pixels per point) and,
// when it came from a file, the name it was loaded under, which the view dump shows.
//
// Decoding reads PNG and JPEG; encoding writes PNG and JPEG. Drawing new pictures goes through
// GraphicsContext.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/UI/Color.h"
#include "Platform/UI/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace vorn::platform {

class Image;
using ImagePtr = std::shared_ptr<const Image>;

// Owns one cairo surface.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const;
};
using SurfaceHandle = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

class Image {
  public:
    // The largest picture file read from disk (far above any photo a phone takes).
    static constexpr std::uintmax_t kLargestPictureFile = 64 * 1024 * 1024;

    // A picture of the application's resources by name: "logo" finds "logo@2x.png" (scale 2) or
    // "logo.png"; a name with an extension is taken as it stands. None when there is no such file. It is
    // decoded no larger than it covers `shownAt` points of the screen, or the whole screen when that is
    // empty (see `decodePictureFile`), and kept for the next use under its name and that box.
    static ImagePtr named(std::string_view name, Size shownAt = {});
    // A picture file (PNG or JPEG); a "@2x" before the extension gives scale 2. None when unreadable.
    static ImagePtr fromFile(const std::string& path);
    // The scale a file's name gives its picture: 2 with "@2x" before the extension, else 1.
    static double scaleOfFileName(std::string_view path);
    // Encoded bytes (PNG or JPEG, told apart by their signature); none when they are not a picture.
    static ImagePtr fromData(std::string_view bytes, double scale = 1);
    // Takes an ARGB32 image surface.
    Image(SurfaceHandle surface, double scale, std::string name = {});

    Size size() const;  // points
    int pixelWidth() const;
    int pixelHeight() const;
    double scale() const { return scale_; }
    const std::string& name() const { return name_; }
    // Cap insets of a stretchable picture (in points): the caps keep their size when drawn larger.
    const EdgeInsets& capInsets() const { return capInsets_; }
    // The same pixels (shared, not copied) with other caps or another name.
    ImagePtr resizable(EdgeInsets caps) const;
    ImagePtr withName(std::string name) const;

    // Unpremultiplied colour of one pixel; clear outside the bitmap.
    Color pixelAt(int x, int y) const;

    std::string pngData() const;
    // `quality` from 0 to 1.
    std::string jpegData(double quality) const;

    cairo_surface_t* surface() const { return surface_.get(); }

  private:
    SurfaceHandle sharedSurface() const;

    SurfaceHandle surface_;
    double scale_;
    std::string name_;
    EdgeInsets capInsets_;
};

}  // namespace vorn::platform
