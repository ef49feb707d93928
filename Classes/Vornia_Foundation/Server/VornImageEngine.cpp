#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"

#include "Classes/Vornia_Foundation/Server/PictureData.h"
#include "Platform/Foundation/BackgroundQueue.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/PictureDecoding.h"

namespace vorn {
namespace {

// A picture of more pixels takes a while to decode (a tenth of a second and more): nothing waits for it.
constexpr std::uint64_t kLargestPictureAwaited = 1024 * 1024;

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

void VornImageEngine::loadPicture(const std::string& url, PictureCompletion onPicture, ErrorHandler onError,
                                  platform::codec::PixelBox box) {
    loadPicture(url, Source{}, box, std::move(onPicture), std::move(onError));
}

void VornImageEngine::loadPictureUnstored(const std::string& url, PictureCompletion onPicture,
                                          ErrorHandler onError, platform::codec::PixelBox box) {
    loadPicture(url, Source{.stored = false}, box, std::move(onPicture), std::move(onError));
}

void VornImageEngine::loadPicture(const std::string& url, double width, double height,
                                  PictureCompletion onPicture, ErrorHandler onError,
                                  platform::codec::PixelBox box) {
    const auto variant = sizeVariantUrl(url, width, height);
    if (!variant) {
        answerNoVariant(url, std::move(onError));
        return;
    }
    loadPicture(*variant, Source{}, box, std::move(onPicture), std::move(onError));
}

void VornImageEngine::loadPicture(const std::string& url, Source source, platform::codec::PixelBox box,
                                  PictureCompletion onPicture, ErrorHandler onError) {
    if (box.width <= 0 || box.height <= 0) {
        box = platform::screenPixelBox();
    }
    // While the picture bytes held (coming in, or waiting for their decoding) fill their bound, a picture
    // is neither read from the cache nor asked for: it waits for room, counted as waiting meanwhile.
    const bool hasRoom = hasRoomForPictures(
        [weakEngine = weak_from_this(), url, source, box, onPicture, onError, answer = prepareAnswer()] {
            if (const auto engine = weakEngine.lock()) {
                engine->loadPicture(url, source, box, onPicture, onError);
            }
        });
    if (!hasRoom) {
        return;
    }
    auto decoded = [weakEngine = weak_from_this(), source, box, onPicture, onError](
                       const platform::ImagePtr& picture, const std::string& bytes,
                       const std::string& answeredUrl, bool inCache) {
        if (picture) {
            onPicture(picture, bytes, answeredUrl);
            return;
        }
        const auto engine = weakEngine.lock();
        if (engine) {
            engine->forgetStoredReply(answeredUrl);  // never handed over again
        }
        if (inCache && source.mayFetchAgain && engine) {
            platform::logFormat("the stored picture of %@ does not decode: fetched again", answeredUrl);
            engine->loadPicture(answeredUrl, Source{.mayFetchAgain = false}, box, onPicture, onError);
            return;
        }
        platform::logFormat("error: the picture of %@ does not decode", answeredUrl);
        onError(platform::HttpError::network(platform::HttpError::kCannotDecodeContentData,
                                             "the picture does not decode"),
                answeredUrl);
    };
    // Pictures are decoded on the background queue, so the main thread goes on (building screens,
    // reading other replies) meanwhile; the picture counts as waiting until it is handed over, unless it
    // is so large that its view shows it whenever it comes (nothing waits for it). What the callbacks
    // hold (views among it) moves on to the main thread and is let go of there only.
    // The bytes move along (a photo's are megabytes), never copied, and keep their share of the bound of
    // picture bytes until they are let go of, after the picture is handed over: while many wait for
    // their decoding, further pictures wait for room before they come in.
    auto decode = [weakEngine = weak_from_this(), box, decoded](std::string bytes,
                                                                const std::string& answeredUrl, bool inCache,
                                                                platform::BytesInFlight::Held held) {
        const auto engine = weakEngine.lock();
        const bool awaited = platform::codec::claimedPixels(bytes).value_or(0) <= kLargestPictureAwaited;
        auto answer = engine && awaited ? engine->prepareAnswer() : nullptr;
        platform::BackgroundQueue::global().async([box, decoded, bytes = std::move(bytes), answeredUrl,
                                                   inCache, answer = std::move(answer),
                                                   held = std::move(held)]() mutable {
            platform::ImagePtr picture = platform::decodePicture(bytes, box);
            platform::RunLoop::main().post(
                [decoded = std::move(decoded), picture = std::move(picture), bytes = std::move(bytes),
                 answeredUrl, inCache, answer = std::move(answer),
                 held = std::move(held)] { decoded(picture, bytes, answeredUrl, inCache); });
        });
    };
    fetchHeldImage(url, std::move(decode), std::move(onError), source.stored);
}

void VornImageEngine::answerNoVariant(const std::string& url, ErrorHandler onError) {
    // Picture views wait for one of the callbacks to stop their spinner.
    platform::RunLoop::main().post([url, onError = std::move(onError), answer = prepareAnswer()] {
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
