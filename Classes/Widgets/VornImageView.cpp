/*
 * Loads pictures into a view from the application's resources, from the network with an optional
 * cache file, and from picture files on the device. Cached resized copies and device files are
 * read and decoded on the background queue; the results are posted to the main run loop, where the
 * view is looked up through a weak pointer before it is touched. A device file waits as a pending
 * path until the view shows, and a generation counter makes the view ignore results that a later
 * request has overtaken.
 */
#include "Classes/Widgets/VornImageView.h"

#include <utility>

#include "Classes/Widgets/EncodableImage.h"
#include "Classes/Widgets/PictureAddress.h"
#include "Platform/Foundation/BackgroundQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UnreadFile.h"
#include "Platform/UI/PictureDecoding.h"

namespace vorn {

using platform::ImagePtr;

VornImageView::VornImageView(const platform::Rect& frame)
    : ImageView(frame), PictureLoading(static_cast<View&>(*this)) {
    initView();
}

VornImageView::VornImageView(ImagePtr image)
    : ImageView(std::move(image)), PictureLoading(static_cast<View&>(*this)) {
    initView();
}

void VornImageView::initView() {
    addSpinner();
    setClipsToBounds(false);
}

void VornImageView::layoutSubviews() {
    centreSpinner();
    scheduleFit();
}

// Gives the size to decode for: the bounds in the modes that scale the picture, none when the
// picture keeps its own size or the owner sizes the view afterwards. Without that last case, a
// view waiting at 20 × 20 points would ask for a picture of just that size.
std::optional<platform::Size> VornImageView::pointsForPicture() const {
    switch (contentMode()) {
        case platform::ContentMode::ScaleToFill:
        case platform::ContentMode::ScaleAspectFit:
        case platform::ContentMode::ScaleAspectFill:
        case platform::ContentMode::Redraw:
            if (!sizedToPicture_) {
                return bounds().size;  // the picture is drawn into the bounds, whatever its size
            }
            return std::nullopt;
        default:
            return std::nullopt;  // drawn at its own size
    }
}

std::optional<platform::Size> VornImageView::pointsShowing(const ImagePtr& picture) const {
    if (image() != picture) {
        return std::nullopt;
    }
    return imageRect().size;
}

void VornImageView::setLocalImage(const std::string& name) {
    startSpinner();
    setImage(platform::Image::named(name));
    stopSpinner();
}

void VornImageView::setNetworkImage(const std::string& url, const NetworkImageOptions& options) {
    PictureLoading::Request request{url, options.dimension, options.animated, options.saveToLocal};
    // Both callbacks hold a bare `this`, so a shared pointer to the view goes along with them.
    // Asking for it requires that a shared pointer already owns the view, which rules out a call
    // from a constructor.
    startLoad(
        shared_from_this(), std::move(request), [this](const ImagePtr& picture) { setImage(picture); },
        [this, placeHolder = options.placeHolder] {
            if (placeHolder) {
                setImage(*placeHolder);
            }
        });
}

void VornImageView::showCachedPicture(const ImagePtr& picture, bool animated, bool tell) {
    if (animated) {
        fadeIn();
    }
    setImage(picture);
    if (tell) {
        tellSuccess();
    }
}

bool VornImageView::setNetworkImageByLocalFirst(const std::string& url, const LocalFirstOptions& options) {
    if (!options.dimension) {
        if (const ImagePtr picture = cachedImage(url, boxForPicture(std::nullopt))) {
            showCachedPicture(picture, options.animated, !options.placeHolder);
            return true;
        }
        if (options.placeHolder) {
            setImage(*options.placeHolder);
        }
        return false;
    }
    const std::string name = sizedImageName(url, *options.dimension);
    // Only the existence of the file is checked here, so true comes back before anything is
    // decoded. If the file then proves unusable, readInBackground goes to the network itself, and
    // the caller needs no load of its own.
    if (!name.empty() && VornLocalManager::sharedManager().imageExists(name)) {
        readInBackground(url, *options.dimension, options.animated);
        return true;
    }
    if (options.placeHolder) {
        setImage(*options.placeHolder);
    }
    return false;
}

void VornImageView::readInBackground(const std::string& url, platform::Size dimension, bool animated) {
    // The path is settled here: the data folder belongs to the main thread.
    const std::string name = sizedImageName(url, dimension);
    const std::string path = VornLocalManager::imagePathForAddress(name);
    const std::weak_ptr<View> weak = weak_from_this();
    const platform::codec::PixelBox box = boxForPicture(dimension);
    platform::BackgroundQueue::global().async([weak, path, url, name, dimension, animated, box] {
        using Outcome = platform::FileReading::Outcome;
        const platform::FileReading reading = VornLocalManager::readPictureFile(path);
        const bool read = reading.outcome == Outcome::Read;
        ImagePtr picture = read ? platform::decodePicture(reading.bytes, box) : nullptr;
        platform::logUnreadFile(reading);
        // A file still there but refused by the read (a pipe, a device, too large) is dropped as well; one
        // whose read failed for now stays, and the picture is fetched this time.
        const bool refused = reading.outcome == Outcome::Refused;
        // A file that was read and decoded sets neither flag, and its picture is shown. One that
        // was read but holds no picture, or was refused, is both damaged and fetched: dropped,
        // then loaded anew. A failed read is fetched but not damaged, so the file stays.
        const bool damaged = (read && !picture) || refused;
        const bool fetched = damaged || reading.outcome == Outcome::Failed;
        platform::RunLoop::main().post([weak, picture = std::move(picture), url, name, dimension, animated,
                                        damaged, refused, fetched] {
            // The file is dropped before the view is looked up, so a bad cache file goes even when
            // the view has died meanwhile. It also precedes the new load, which saves its own
            // copy.
            if (refused) {
                VornLocalManager::sharedManager().removeImageFromLocal(name);
            } else if (damaged) {
                dropDamagedCacheFile(name);
            }
            const auto view = std::static_pointer_cast<VornImageView>(weak.lock());
            if (!view) {
                return;
            }
            if (fetched) {
                view->setNetworkImage(url,
                                      {.dimension = dimension, .animated = animated, .saveToLocal = true});
            } else {
                view->showCachedPicture(picture, animated, true);  // a file gone meanwhile clears the view
            }
        });
    });
}

// Unlike the other look with a size, this one reads the cached copy before it returns. A file that
// gives no picture falls through to the network load, and with saving off the cache is not looked
// at.
void VornImageView::setNetworkImageByLocalFirst(const std::string& url, platform::Size dimension,
                                                bool saveToLocal) {
    if (saveToLocal) {
        const std::string name = sizedImageName(url, dimension);
        if (!name.empty() && VornLocalManager::sharedManager().imageExists(name)) {
            if (const ImagePtr picture = cachedImage(name, boxForPicture(dimension))) {
                showCachedPicture(picture, false, true);
                return;
            }
        }
    }
    setNetworkImage(url, {.dimension = dimension, .animated = true, .saveToLocal = saveToLocal});
}

}  // namespace vorn

namespace vorn {

void VornImageView::setPictureFile(const std::string& path, std::function<void(bool damaged)> noPicture) {
    // The path alone is not enough: the file must have given a picture, and that picture must
    // still be the one on display. Raising the generation discards a decode still running for an
    // earlier request.
    if (path == fileShown_ && filePicture_ && image() == filePicture_) {
        pendingFile_.reset();  // shown already: a row laid out again for the same message
        ++fileGeneration_;
        return;
    }
    // This has to come before the assignments below, since it clears both the pending path and the
    // callback.
    dropPictureFile();
    setImage(nullptr);
    pendingFile_ = path;
    noPicture_ = std::move(noPicture);
    checkPictureFileAfterThisTurn();
}

void VornImageView::dropPictureFile() {
    ++fileGeneration_;
    pendingFile_.reset();
    noPicture_ = nullptr;
    fileShown_.clear();
    filePicture_.reset();
}

void VornImageView::didMoveToWindow() {
    ImageView::didMoveToWindow();
    if (pendingFile_ && window() != nullptr) {
        checkPictureFileAfterThisTurn();
    }
}

void VornImageView::checkPictureFileAfterThisTurn() {
    // One posted check is enough, because it reads `pendingFile_` when it runs: of several files
    // asked for in one turn, only the last is decoded.
    if (fileCheckPosted_) {
        return;
    }
    fileCheckPosted_ = true;
    platform::RunLoop::main().post([weak = weak_from_this()] {
        if (const auto view = std::static_pointer_cast<VornImageView>(weak.lock())) {
            view->fileCheckPosted_ = false;
            view->decodePictureFile();
        }
    });
}

bool VornImageView::isShowing() const {
    if (window() == nullptr) {
        return false;
    }
    for (const View* up = this; up != nullptr; up = up->superview()) {
        if (up->isHidden()) {
            return false;
        }
    }
    return true;
}

void VornImageView::decodePictureFile() {
    if (!pendingFile_ || !isShowing()) {
        return;  // asked again when it comes into a window
    }
    const std::string path = std::move(*pendingFile_);
    pendingFile_.reset();
    const std::weak_ptr<View> weak = weak_from_this();
    const platform::codec::PixelBox box = boxForPicture(std::nullopt);
    // Say file A is asked for at generation 1 and is being decoded when file B raises the number
    // to 2: A's result comes back carrying 1 and is thrown away, whichever decode ends first.
    const std::uint64_t generation = fileGeneration_;
    platform::BackgroundQueue::global().async([weak, path, box, generation] {
        using Outcome = platform::FileReading::Outcome;
        const platform::FileReading reading = platform::FileManager::defaultManager().readStoredFile(
            path, platform::Image::kLargestPictureFile);
        ImagePtr picture =
            reading.outcome == Outcome::Read ? platform::decodePicture(reading.bytes, box) : nullptr;
        platform::logUnreadFile(reading);
        // No picture in it, or refused for good; not a file whose read failed for now.
        const bool damaged =
            reading.outcome == Outcome::Read ? !picture : reading.outcome == Outcome::Refused;
        platform::RunLoop::main().post([weak, path, picture = std::move(picture), generation, damaged] {
            const auto view = std::static_pointer_cast<VornImageView>(weak.lock());
            if (!view || view->fileGeneration_ != generation) {
                return;
            }
            view->fileShown_ = path;
            view->filePicture_ = picture;
            view->setImage(picture);
            if (!picture && view->noPicture_) {
                // The callback is taken out of the member before it is called, so it runs once and
                // may itself ask for another file with a new callback.
                std::exchange(view->noPicture_, nullptr)(damaged);
            }
        });
    });
}

}  // namespace vorn
