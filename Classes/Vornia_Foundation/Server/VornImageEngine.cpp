#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"

#include "Classes/Vornia_Foundation/Server/PictureData.h"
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
        // Picture views wait for one of the callbacks to stop their spinner.
        platform::RunLoop::main().post([url, onError = std::move(onError)] {
            onError(platform::HttpError::network(platform::HttpError::kBadUrl,
                                                 "the picture address has no extension"),
                    url);
        });
        return;
    }
    loadImage(*variant, std::move(onCompletion), std::move(onError));
}

std::optional<std::string> VornImageEngine::sizeVariantUrl(std::string_view url, double width,
                                                           double height) {
    return urlWithSuffixBeforeExtension(
        url, platform::format("_r%dx%d", static_cast<int>(width), static_cast<int>(height)));
}

}  // namespace vorn
