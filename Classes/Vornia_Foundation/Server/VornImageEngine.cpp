#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"

#include "Classes/Vornia_Foundation/Server/PictureData.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

std::shared_ptr<VornImageEngine>& sharedSlot() {
    static std::shared_ptr<VornImageEngine> engine;
    return engine;
}

}  // namespace

std::shared_ptr<VornImageEngine> VornImageEngine::sharedEngine() {
    auto& engine = sharedSlot();
    if (!engine) {
        engine = std::make_shared<VornImageEngine>();
    }
    return engine;
}

std::shared_ptr<VornImageEngine> VornImageEngine::resetSharedEngine() {
    sharedSlot() = std::make_shared<VornImageEngine>();
    return sharedSlot();
}

void VornImageEngine::loadImage(const std::string& url, Completion onCompletion, ErrorHandler onError) {
    fetchImage(url, std::move(onCompletion), std::move(onError));
}

void VornImageEngine::loadImage(const std::string& url, double width, double height, Completion onCompletion,
                                ErrorHandler onError) {
    const auto variant = sizeVariantUrl(url, width, height);
    if (!variant) {
        answerNoVariant(url, std::move(onError));
        return;
    }
    loadImage(*variant, std::move(onCompletion), std::move(onError));
}

void VornImageEngine::loadPicture(const std::string& url, PictureCompletion onPicture, ErrorHandler onError) {
    loadPicture(url, true, std::move(onPicture), std::move(onError));
}

void VornImageEngine::loadPicture(const std::string& url, double width, double height,
                                  PictureCompletion onPicture, ErrorHandler onError) {
    const auto variant = sizeVariantUrl(url, width, height);
    if (!variant) {
        answerNoVariant(url, std::move(onError));
        return;
    }
    loadPicture(*variant, true, std::move(onPicture), std::move(onError));
}

void VornImageEngine::loadPicture(const std::string& url, bool mayFetchAgain, PictureCompletion onPicture,
                                  ErrorHandler onError) {
    auto decode = [weakEngine = weak_from_this(), mayFetchAgain, onPicture, onError](
                      const std::string& bytes, const std::string& answeredUrl, bool inCache) {
        if (const platform::ImagePtr picture = platform::Image::fromData(bytes)) {
            onPicture(picture, bytes, answeredUrl);
            return;
        }
        const auto engine = weakEngine.lock();
        if (engine) {
            engine->forgetStoredReply(answeredUrl);  // never handed over again
        }
        if (inCache && mayFetchAgain && engine) {
            platform::logFormat("the stored picture of %@ does not decode: fetched again", answeredUrl);
            engine->loadPicture(answeredUrl, false, onPicture, onError);
            return;
        }
        platform::logFormat("error: the picture of %@ does not decode", answeredUrl);
        onError(platform::HttpError::network(platform::HttpError::kCannotDecodeContentData,
                                             "the picture does not decode"),
                answeredUrl);
    };
    fetchImage(url, std::move(decode), std::move(onError));
}

void VornImageEngine::answerNoVariant(const std::string& url, ErrorHandler onError) {
    // Picture views wait for one of the callbacks to stop their spinner.
    platform::RunLoop::main().post([url, onError = std::move(onError)] {
        onError(platform::HttpError::network(platform::HttpError::kBadUrl,
                                             "the picture address has no extension"),
                url);
    });
}

std::optional<std::string> VornImageEngine::sizeVariantUrl(std::string_view url, double width,
                                                           double height) {
    return urlWithSuffixBeforeExtension(
        url, platform::format("_r%dx%d", static_cast<int>(width), static_cast<int>(height)));
}

}  // namespace vorn
