// The start picture, laid over the window while the first screen comes up. It is a whole-screen picture:
// decoding it takes longer than most of the start's other steps, so it is decoded on the background queue
// as soon as its file is known, while the main thread builds the window.
#pragma once

#include <future>
#include <optional>
#include <string>

#include "Platform/UI/Image.h"

namespace vorn::shell {

class StartPictureDecoding {
  public:
    // Starts decoding the file; with none there is nothing to decode.
    void start(const std::optional<std::string>& path);
    // The decoded picture, waiting for it if need be; none when no file was given or it does not decode.
    platform::ImagePtr take();

  private:
    std::future<platform::ImagePtr> picture_;
};

}  // namespace vorn::shell
