#include "Classes/Shell/StartPictureDecoding.h"

#include <memory>

#include "Platform/Foundation/BackgroundQueue.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UI/PictureDecoding.h"

namespace vorn::shell {

void StartPictureDecoding::start(const std::optional<std::string>& path) {
    if (!path) {
        picture_ = {};
        return;
    }
    auto decoded = std::make_shared<std::promise<platform::ImagePtr>>();
    picture_ = decoded->get_future();
    // Never decoded larger than it covers the screen, whatever its file holds.
    platform::BackgroundQueue::global().async([decoded, path = *path, box = platform::screenPixelBox()] {
        decoded->set_value(platform::decodePictureFile(path, box));
    });
}

platform::ImagePtr StartPictureDecoding::take() {
    if (!picture_.valid()) {
        return nullptr;
    }
    try {
        return picture_.get();
    } catch (const std::future_error& error) {
        // Only a queue ended before the task ran breaks the promise: there is then no picture to show.
        platform::logFormat("the start picture was not decoded: %@", error.what());
        return nullptr;
    }
}

}  // namespace vorn::shell
