// The picture shared with an article or a post: the local picture cache first, else fetched through
// the image engine and kept in the cache. A failed fetch changes nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UI/Image.h"

namespace vorn::screens {

// `onPicture` (or `onFailure`) runs only while `owner` lives; a fetch that ends after the owner went
// only stores the picture.
void loadSharePicture(const std::string& address, std::weak_ptr<const void> owner,
                      std::function<void(const platform::ImagePtr& picture)> onPicture,
                      std::function<void()> onFailure = {});

}  // namespace vorn::screens
