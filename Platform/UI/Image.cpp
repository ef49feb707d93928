/*
 * Loads pictures from the bundle, a file or bytes, and answers their size, pixels and encoded
 * forms from a cairo surface. Named pictures go through the shared decoded-picture cache, while
 * the file and data loaders decode on every call; all three answer null when nothing can be
 * decoded. Renamed and stretchable copies hold further references to one surface, so writing into
 * it would change every picture that shares it.
 */
#include "Platform/UI/Image.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/DecodedPictureCache.h"
#include "Platform/UI/ImageCodec.h"
#include "Platform/UI/PictureDecoding.h"

namespace vorn::platform {
namespace {

SurfaceHandle decodeEither(std::string_view bytes) {
    // Whatever does not look like a PNG is tried as a JPEG.
    return codec::looksLikePng(bytes) ? codec::decodePng(bytes) : codec::decodeJpeg(bytes);
}

}  // namespace

void SurfaceDeleter::operator()(cairo_surface_t* surface) const {
    // Drops one reference; the pixels go with the last handle.
    cairo_surface_destroy(surface);
}

// Named pictures (buttons, bars, bubbles) are drawn over and over: each is decoded once and then kept
// in the decoded-picture cache, under the file it came from.
ImagePtr Image::named(std::string_view name, Size shownAt) {
    if (name.empty()) {
        return nullptr;
    }
    const codec::PixelBox box = pixelBoxShowingPoints(shownAt);
    const Bundle& bundle = Bundle::mainBundle();
    const std::string extension = pathExtension(name);
    const std::string base = deletingPathExtension(name);
    const std::string type = extension.empty() ? "png" : extension;
    // The "@2x" file is tried first and wins when both exist; the plain one serves when it is
    // absent or fails to decode.
    for (const std::string& candidate : {base + "@2x", base}) {
        const auto path = bundle.pathForResource(candidate, type);
        if (!path) {
            continue;
        }
        // The box keeps decodings for different shown sizes apart. The name is there because the
        // kept picture carries it: "bar" and "bar.png" can reach the same file under different
        // names.
        const std::string key = "named:" + std::string(name) + "\n" + *path + "\n" +
                                std::to_string(box.width) + "x" + std::to_string(box.height);
        if (ImagePtr kept = DecodedPictureCache::shared().find(key)) {
            return kept;
        }
        if (const ImagePtr decoded = decodePictureFile(*path, box)) {
            ImagePtr image = decoded->withName(std::string(name));
            DecodedPictureCache::shared().insert(key, image);
            return image;
        }
    }
    return nullptr;
}

double Image::scaleOfFileName(std::string_view path) {
    return endsWith(deletingPathExtension(lastPathComponent(path)), "@2x") ? 2 : 1;
}

ImagePtr Image::fromFile(const std::string& path) {
    const auto bytes = FileManager::defaultManager().readRegularFile(path, kLargestPictureFile);
    // A failed read skips decoding and ends in the same null as a failed decode.
    SurfaceHandle surface = bytes ? decodeEither(*bytes) : nullptr;
    if (!surface) {
        return nullptr;
    }
    return std::make_shared<Image>(std::move(surface), scaleOfFileName(path), lastPathComponent(path));
}

ImagePtr Image::fromData(std::string_view bytes, double scale) {
    SurfaceHandle surface = decodeEither(bytes);
    if (!surface) {
        return nullptr;
    }
    // `size()` divides by the scale, so zero or less becomes 1.
    return std::make_shared<Image>(std::move(surface), scale > 0 ? scale : 1);
}

Image::Image(SurfaceHandle surface, double scale, std::string name)
    : surface_(std::move(surface)), scale_(scale), name_(std::move(name)) {}

Size Image::size() const {
    return {pixelWidth() / scale_, pixelHeight() / scale_};
}

int Image::pixelWidth() const {
    return cairo_image_surface_get_width(surface_.get());
}

int Image::pixelHeight() const {
    return cairo_image_surface_get_height(surface_.get());
}

// A picture never changes its pixels, so a renamed or stretchable picture shares them with its source.
SurfaceHandle Image::sharedSurface() const {
    // The extra reference lets each handle drop its own without freeing the other's pixels.
    return SurfaceHandle(cairo_surface_reference(surface_.get()));
}

ImagePtr Image::resizable(EdgeInsets caps) const {
    auto copy = std::make_shared<Image>(sharedSurface(), scale_, name_);
    copy->capInsets_ = caps;
    return copy;
}

ImagePtr Image::withName(std::string name) const {
    auto copy = std::make_shared<Image>(sharedSurface(), scale_, std::move(name));
    // The constructor takes no caps, so they are carried over here; without this a renamed picture
    // would stretch its corners.
    copy->capInsets_ = capInsets_;
    return copy;
}

Color Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) {
        return Color::clear();
    }
    // Cairo may still hold drawing back; the flush brings the memory up to date before it is read
    // directly.
    cairo_surface_flush(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    // Rows are `stride` bytes apart, which can exceed the width's bytes, so the row is found in
    // bytes and the column in whole pixels.
    const std::uint32_t pixel =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
    const double alpha = (pixel >> 24) / 255.0;
    // A fully transparent pixel has no colour to recover, and the division below would be by zero.
    if (alpha == 0) {
        return Color::clear();
    }
    // ARGB32 stores colours multiplied by alpha; dividing undoes it: a stored red of 64 at alpha
    // 128 gives 0.5.
    const auto channel = [alpha](std::uint32_t value) {
        return value / 255.0 / alpha;
    };
    return {channel((pixel >> 16) & 0xFF), channel((pixel >> 8) & 0xFF), channel(pixel & 0xFF), alpha};
}

std::string Image::pngData() const {
    return codec::encodePng(surface_.get());
}

std::string Image::jpegData(double quality) const {
    return codec::encodeJpeg(surface_.get(), quality);
}

}  // namespace vorn::platform
