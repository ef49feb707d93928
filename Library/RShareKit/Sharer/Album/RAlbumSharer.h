// Saves the share's picture to the photo album; without a picture nothing happens. Nothing is shown.
#pragma once

#include "Library/RShareKit/RSharer.h"

namespace vorn::sharekit {

class RAlbumSharer : public RSharer {
  public:
    void share(const platform::Dictionary& params) override;
};

}  // namespace vorn::sharekit
