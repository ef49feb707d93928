// What a picture view tells its owner about its loads, with the number the owner gave the view. An
// owner overrides the calls it wants to hear; the others do nothing.
#pragma once

#include <cstdint>

namespace vorn {

class ImageLoadCallback {
  public:
    virtual ~ImageLoadCallback() = default;
    // A picture was set.
    virtual void loadImageSuccess(std::int32_t /*index*/) {}
    // A network load failed.
    virtual void loadImageError(std::int32_t /*index*/) {}
};

}  // namespace vorn
