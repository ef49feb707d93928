/*
 * Turns picture bytes into images with no more pixels than a given box calls for. The box
 * functions convert points to pixels, and decodePicture and shrinkPicture pass the box to the
 * codec, then multiply the image's scale by the shrink it reports, so the size in points stays the
 * same. readPictureFile adds the file checks and says what went wrong; decodePictureFile reduces
 * that to a picture or null, with some problems logged.
 */
#include "Platform/UI/PictureDecoding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Screen.h"

namespace vorn::platform {
namespace {

// `points` at `scale` pixels per point, never more than the screen's box: a picture is never decoded
// larger.
codec::PixelBox screenfulAtMost(Size points, double scale) {
    // Each side is limited by itself: 400 by 100 points at scale 2 on a 640 by 960 screen gives
    // 640 by 200.
    const codec::PixelBox screen = screenPixelBox();
    return {std::min(screen.width, static_cast<int>(std::ceil(points.width * scale))),
            std::min(screen.height, static_cast<int>(std::ceil(points.height * scale)))};
}

}  // namespace

codec::PixelBox screenPixelBox() {
    const Screen& screen = Screen::main();
    // Without a current mode the pixels come from the bounds: 320 by 480 at scale 2 gives 640 by
    // 960.
    const Size mode = screen.currentMode().value_or(
        Size{screen.bounds().width() * screen.scale(), screen.bounds().height() * screen.scale()});
    return {static_cast<int>(std::ceil(mode.width)), static_cast<int>(std::ceil(mode.height))};
}

codec::PixelBox pixelBoxForPoints(Size points) {
    // Written as a negated comparison so that NaN also falls back to the whole screen.
    if (!(points.width > 0) || !(points.height > 0)) {
        return screenPixelBox();
    }
    // Not limited to the screen, unlike pixelBoxShowingPoints.
    const double scale = Screen::main().scale();
    return {static_cast<int>(std::ceil(points.width * scale)),
            static_cast<int>(std::ceil(points.height * scale))};
}

codec::PixelBox pixelBoxShowingPoints(Size points) {
    if (!(points.width > 0) || !(points.height > 0)) {
        return screenPixelBox();
    }
    return screenfulAtMost(points, Screen::main().scale());
}

codec::PixelBox pixelBoxShowing(const View& view, Size points) {
    double scale = Screen::main().scale();
    // Scales multiply up the chain of superviews: screen scale 2, a view at 1.5 and a parent at
    // 0.5 give 1.5 pixels a point. The larger axis counts, and fabs lets a mirrored view count by
    // its size.
    for (const View* up = &view; up != nullptr; up = up->superview()) {
        const Transform& transform = up->transform();
        scale *= std::max(std::fabs(transform.scaleX()), std::fabs(transform.scaleY()));
    }
    return screenfulAtMost(points, scale);
}

ImagePtr decodePicture(std::string_view bytes, codec::PixelBox box, double scale) {
    codec::CoveringSurface decoded = codec::decodeCovering(bytes, box);
    if (!decoded.surface) {
        return nullptr;
    }
    // A scale of zero or less counts as 1. A picture 800 pixels wide at scale 2 that is halved
    // gets scale 1 and still measures 400 points.
    const double pointScale = scale > 0 ? scale : 1;
    return std::make_shared<Image>(std::move(decoded.surface), pointScale * decoded.shrink);
}

PictureFileReading readPictureFile(const std::string& path, codec::PixelBox box) {
    using Problem = PictureFileReading::Problem;
    FileReading file = FileManager::defaultManager().readStoredFile(path, Image::kLargestPictureFile);
    switch (file.outcome) {
        case FileReading::Outcome::Read:
            break;
        case FileReading::Outcome::Missing:
            return {.problem = Problem::missing};
        case FileReading::Outcome::Refused:
        case FileReading::Outcome::Failed:
            return {.problem = Problem::unreadable, .detail = std::move(file.problem)};
    }
    // Checked before decoding, so a small file claiming a huge picture is turned down before its
    // pixels are unpacked. If no count can be read, decoding decides.
    if (const auto pixels = codec::claimedPixels(file.bytes); pixels && *pixels > codec::kMaxPicturePixels) {
        return {.problem = Problem::tooManyPixels,
                .detail = format("%d pixels, more than the %d a picture may have",
                                 static_cast<std::int64_t>(*pixels),
                                 static_cast<std::int64_t>(codec::kMaxPicturePixels))};
    }
    const ImagePtr picture = decodePicture(file.bytes, box, Image::scaleOfFileName(path));
    if (!picture) {
        return {.problem = Problem::notAPicture};
    }
    return {.picture = picture->withName(lastPathComponent(path))};
}

// A missing file and bytes that are no picture give null without a log line.
ImagePtr decodePictureFile(const std::string& path, codec::PixelBox box) {
    PictureFileReading reading = readPictureFile(path, box);
    if (reading.problem == PictureFileReading::Problem::unreadable) {
        logLine(reading.detail);
    } else if (reading.problem == PictureFileReading::Problem::tooManyPixels) {
        logFormat("picture refused: %@ claims %@", path, reading.detail);
    }
    return std::move(reading.picture);
}

ImagePtr shrinkPicture(const ImagePtr& picture, codec::PixelBox box) {
    if (!picture) {
        return picture;
    }
    codec::CoveringSurface shrunk = codec::shrinkToCover(picture->surface(), box);
    // With no new surface from the codec, the caller gets the original picture back.
    if (!shrunk.surface) {
        return picture;
    }
    auto smaller =
        std::make_shared<Image>(std::move(shrunk.surface), picture->scale() * shrunk.shrink, picture->name());
    // Its size in points is kept, so stretch caps in points still fall where they did.
    return picture->capInsets() == EdgeInsets{} ? smaller : smaller->resizable(picture->capInsets());
}

ImagePtr shrinkPictureShowing(const ImagePtr& picture, const View& view, Size points) {
    // pixelBoxShowing has no fallback for an empty size and would give a box with a zero side, so
    // such a picture is returned untouched.
    if (!picture || !(points.width > 0) || !(points.height > 0)) {
        return picture;
    }
    return shrinkPicture(picture, pixelBoxShowing(view, points));
}

}  // namespace vorn::platform
