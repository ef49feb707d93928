#include "Classes/Widgets/PictureLoading.h"

#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Widgets/EncodableImage.h"
#include "Classes/Widgets/PictureAddress.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/PictureDecoding.h"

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
    startSpinner();
    const std::string address = networkImageAddress(request.text);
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
        if (auto picture =
                VornLocalManager::sharedManager().imageExists(name) ? cachedImage(name) : nullptr) {
            show(picture);
            stopSpinner();
            tellSuccess();
            loading_ = false;
            return true;
        }
    }
    const std::uint64_t generation = ++generation_;
    auto onPicture = [this, host, request, generation, show](const platform::ImagePtr& picture,
                                                             const std::string& bytes, const std::string&) {
        if (generation == generation_) {
            deliver(request, networkImageAddress(request.text), picture, bytes, show);
        }
    };
    auto onError = [this, host, generation, failed](const platform::HttpError&, const std::string&) {
        if (generation == generation_) {
            fail(failed);
        }
    };
    const auto engine = VornImageEngine::sharedEngine();
    // Decoded at the size it is asked for, else at most the screen's: a view's bounds when the load
    // starts need not be the size it shows the picture at (many are sized to the picture).
    const platform::codec::PixelBox box =
        request.dimension ? platform::pixelBoxForPoints(*request.dimension) : platform::screenPixelBox();
    if (request.dimension) {
        const platform::Size asked = requestSizeForScreen(*request.dimension);
        engine->loadPicture(address, asked.width, asked.height, std::move(onPicture), std::move(onError),
                            box);
    } else {
        engine->loadPicture(address, std::move(onPicture), std::move(onError), box);
    }
    return true;
}

void PictureLoading::deliver(const Request& request, const std::string& address,
                             const platform::ImagePtr& picture, const std::string& bytes, const Show& show) {
    if (request.animated) {
        fadeIn();
    }
    show(picture);
    if (request.saveToLocal) {
        const std::string key = request.dimension ? sizedImageName(address, *request.dimension) : address;
        if (!key.empty()) {
            VornLocalManager::sharedManager().saveImageBytesToLocal(key, bytes);
        }
    }
    stopSpinner();
    tellSuccess();
    loading_ = false;
}

void PictureLoading::fail(const Failed& failed) {
    if (failed) {
        failed();
    }
    stopSpinner();
    tellError();
    loading_ = false;
}

}  // namespace vorn
