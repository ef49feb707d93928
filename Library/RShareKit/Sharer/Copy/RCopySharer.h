// Puts the share's text (never its title) on the general pasteboard. Nothing is shown.
#pragma once

#include "Library/RShareKit/RSharer.h"

namespace vorn::sharekit {

class RCopySharer : public RSharer {
  public:
    void share(const platform::Dictionary& params) override;
};

}  // namespace vorn::sharekit
