/*
 * Runs a picture view's network loads and afterwards keeps the shown picture's pixels matched to
 * its size. `startLoad` answers from the cache or asks the engine; `deliver` or `fail` then ends
 * the load. `shown_` remembers the picture with its request, so that `fitShownPicture` can shrink
 * it or `sharpen` can ask for it again. Loads and sharpenings draw their numbers from one
 * `generation_` counter, and an engine answer with an outdated number is dropped.
 */
#include "Classes/Widgets/PictureLoading.h"

#include <algorithm>
#include <cmath>

#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Widgets/EncodableImage.h"
#include "Classes/Widgets/PictureAddress.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/PictureDecoding.h"
#include "Platform/UI/Screen.h"

namespace vorn {

using platform::ActivityIndicatorView;
using platform::Rect;

void PictureLoading::addSpinner(std::optional<std::size_t> index) {
    if (spinner_) {
        return;
    }
    spinner_ = std::make_shared<ActivityIndicatorView>(platform::ActivityIndicatorStyle::Gray);
    spinner_->setHidesWhenStopped(true);
    centreSpinner();
    if (index) {
        host_.insertSubview(spinner_, *index);
    } else {
        host_.addSubview(spinner_);
    }
}

// In a 100 × 60 host the spinner's origin is (40, 20). Only the frame's size counts, as the
// spinner lies in the host's own coordinates. Like the other spinner methods it does nothing for a
// host that never called `addSpinner`.
void PictureLoading::centreSpinner() {
    if (spinner_) {
        const Rect frame = host_.frame();
        spinner_->setFrame(Rect(frame.width() / 2 - kSpinnerSide / 2, frame.height() / 2 - kSpinnerSide / 2,
                                kSpinnerSide, kSpinnerSide));
    }
}

void PictureLoading::setActivityIndicatorViewStyle(platform::ActivityIndicatorStyle style) {
    if (spinner_) {
        spinner_->setStyle(style);
    }
}

void PictureLoading::startSpinner() {
    if (spinner_) {
        spinner_->setHidden(false);
        spinner_->startAnimating();
    }
}

void PictureLoading::stopSpinner() {
    if (spinner_) {
        spinner_->stopAnimating();
    }
}

void PictureLoading::fadeIn() {
    host_.setAlpha(0);
    platform::Animation::animate(platform::Duration(kFadeSeconds), [this] { host_.setAlpha(1); });
}

void PictureLoading::tellSuccess() const {
    if (callback_) {
        callback_->loadImageSuccess(static_cast<std::int32_t>(index_));
    }
}

void PictureLoading::tellError() const {
    if (callback_) {
        callback_->loadImageError(static_cast<std::int32_t>(index_));
    }
}

bool PictureLoading::startLoad(const std::shared_ptr<platform::View>& host, Request request, Show show,
                               Failed failed) {
    if (loading_) {
        return false;
    }
    loading_ = true;
    // Forgetting the former picture keeps a fit that is already posted from touching it during
    // this load.
    shown_.reset();
    // An outdated sharpening answer does not clear this flag itself, and a flag left set would
    // keep the new picture from being fitted.
    sharpening_ = false;
    startSpinner();
    const std::string address = networkImageAddress(request.text);
    // With `cacheFirst` and a dimension, a blank address goes on to the name check below and ends
    // as a reported failure.
    if (address.empty() && !request.cacheFirst) {
        // Nothing to ask for: the view is free for the next load at once.
        stopSpinner();
        loading_ = false;
        return true;
    }
    if (request.cacheFirst && request.dimension) {
        const std::string name = sizedImageName(address, *request.dimension);
        if (name.empty()) {
            fail(failed);  // no address, or no extension to name a resized copy by
            return true;
        }
        // A cached copy is shown before `startLoad` returns, without a fade or another save. If
        // the file is there but gives no picture, the load goes on to the engine.
        if (auto picture = VornLocalManager::sharedManager().imageExists(name)
                               ? cachedImage(name, boxForPicture(request.dimension))
                               : nullptr) {
            show(picture);
            shown_ = Shown{request, picture};
            stopSpinner();
            tellSuccess();
            loading_ = false;
            scheduleFit();
            return true;
        }
    }
    // The new number also outdates a sharpening still under way, so its late answer cannot replace
    // the new picture.
    const std::uint64_t generation = ++generation_;
    // The captured `host` keeps the view alive until the answer, and with it `this`, which is a
    // part of that view.
    auto onPicture = [this, host, request, generation, show](const platform::ImagePtr& picture,
                                                             const std::string& bytes) {
        if (generation == generation_) {
            deliver(request, networkImageAddress(request.text), picture, bytes, show);
        }
    };
    auto onError = [this, host, generation, failed] {
        if (generation == generation_) {
            fail(failed);
        }
    };
    requestPicture(request, boxForPicture(request.dimension), std::move(onPicture), std::move(onError));
    return true;
}

platform::codec::PixelBox PictureLoading::boxForPicture(std::optional<platform::Size> dimension) const {
    // A given dimension wins even when it is empty: 0 × 0 leads to the screen's box, not to the
    // host's own size.
    const std::optional<platform::Size> shownAt = dimension ? dimension : pointsForPicture();
    if (shownAt && shownAt->width > 0 && shownAt->height > 0) {
        return platform::pixelBoxShowing(host_, *shownAt);
    }
    return platform::screenPixelBox();
}

void PictureLoading::requestPicture(
    const Request& request, platform::codec::PixelBox box,
    std::function<void(const platform::ImagePtr&, const std::string&)> onPicture,
    std::function<void()> onError) {
    const std::string address = networkImageAddress(request.text);
    auto answered = [onPicture = std::move(onPicture)](const platform::ImagePtr& picture,
                                                       const std::string& bytes, const std::string&) {
        onPicture(picture, bytes);
    };
    auto failed = [onError = std::move(onError)](const platform::HttpError&, const std::string&) {
        onError();
    };
    const auto engine = VornImageEngine::sharedEngine();
    if (request.dimension) {
        // The server is asked at the screen's request size, while `box` separately sets how many
        // pixels are decoded.
        const platform::Size asked = requestSizeForScreen(*request.dimension);
        engine->loadPicture(address, asked.width, asked.height, std::move(answered), std::move(failed), box);
    } else {
        engine->loadPicture(address, std::move(answered), std::move(failed), box);
    }
}

void PictureLoading::scheduleFit() {
    // Several layouts in one turn of the run loop share a single posted fit.
    if (!shown_ || fitScheduled_) {
        return;
    }
    fitScheduled_ = true;
    platform::RunLoop::main().post([weakHost = host_.weak_from_this(), this] {
        // The host is checked before any member is touched, because `this` dies with it. The post
        // holds only a weak pointer and so does not prolong the view's life.
        if (weakHost.lock()) {
            // Cleared before the fit, so a layout caused by the replaced picture can post another.
            fitScheduled_ = false;
            fitShownPicture();
        }
    });
}

void PictureLoading::fitShownPicture() {
    if (!shown_ || loading_ || sharpening_) {
        return;
    }
    const std::optional<platform::Size> points = pointsShowing(shown_->picture);
    if (!points) {
        shown_.reset();  // the host shows something else now
        return;
    }
    // The size can even be negative: an unsized `PellixImageView` with a ring width of 3 gives -6.
    // `shown_` is kept, so the next layout tries again.
    if (!(points->width > 0) || !(points->height > 0)) {
        return;  // not laid out yet
    }
    const platform::codec::PixelBox need = platform::pixelBoxShowing(host_, *points);
    const platform::ImagePtr picture = shown_->picture;
    // The same pointer back means nothing had to be shrunk.
    if (platform::ImagePtr fitted = platform::shrinkPicture(picture, need); fitted != picture) {
        // The record and the host must change together: a host that compares pointers would
        // otherwise disown the picture at the next fit.
        shown_->picture = fitted;
        replacePicture(fitted);
        return;
    }
    // A scale under 1 means the file has more pixels than were decoded.
    const bool tooSmall = picture->pixelWidth() < need.width || picture->pixelHeight() < need.height;
    // One short side is enough. For a need of 300 × 300, a 200 × 200 picture at scale 0.5 is
    // decoded again; at scale 1 it stays, as the file holds no more pixels.
    if (tooSmall && picture->scale() < 1) {
        sharpen(need);
    }
}

// Runs beside the normal state: `loading_` stays false, no spinner turns and the callback is not
// told, so a new load may start meanwhile and take over.
void PictureLoading::sharpen(platform::codec::PixelBox need) {
    sharpening_ = true;
    const std::uint64_t generation = ++generation_;
    auto onPicture = [this, host = host_.shared_from_this(), generation](const platform::ImagePtr& picture,
                                                                         const std::string&) {
        if (generation != generation_) {
            return;
        }
        sharpening_ = false;
        // The host may have switched to another picture while this one was being decoded, and that
        // one must not be overwritten.
        if (shown_ && pointsShowing(shown_->picture)) {
            shown_->picture = picture;
            replacePicture(picture);
        }
    };
    auto onError = [this, host = host_.shared_from_this(), generation] {
        if (generation == generation_) {
            sharpening_ = false;  // the smaller picture stays
        }
    };
    requestPicture(shown_->request, need, std::move(onPicture), std::move(onError));
}

void PictureLoading::deliver(const Request& request, const std::string& address,
                             const platform::ImagePtr& picture, const std::string& bytes, const Show& show) {
    if (request.animated) {
        // The host turns transparent before `show`, so the picture is put in unseen and then fades
        // in.
        fadeIn();
    }
    show(picture);
    shown_ = Shown{request, picture};
    if (request.saveToLocal) {
        // The same sized name that `startLoad` looks up with `cacheFirst`, so a later load of this
        // size finds the copy.
        const std::string key = request.dimension ? sizedImageName(address, *request.dimension) : address;
        if (!key.empty()) {
            VornLocalManager::sharedManager().saveImageBytesToLocal(key, bytes);
        }
    }
    stopSpinner();
    tellSuccess();
    // Cleared last: a load started from within `show` or the success callback is still refused.
    // `fail` keeps the same order.
    loading_ = false;
    scheduleFit();
}

void PictureLoading::fail(const Failed& failed) {
    // `failed` is the host's own reaction and may be empty; the owner's callback is told after it.
    if (failed) {
        failed();
    }
    stopSpinner();
    tellError();
    loading_ = false;
}

}  // namespace vorn
