// The device's main screen: its bounds in points, its scale and its current display mode in pixels.
// The default is a 320 × 480 point screen at scale 2 (a 640 × 960 mode); tests may change it.
#pragma once

#include "Platform/UI/Geometry.h"

namespace vorn::platform {

class Screen {
  public:
    static Screen& main();

    Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    double scale() const { return scale_; }
    Size currentModeSize() const { return {size_.width * scale_, size_.height * scale_}; }
    // The bounds less the 20-point status bar.
    Rect applicationFrame() const { return {0, 20, size_.width, size_.height - 20}; }

    void configure(Size size, double scale);
    void reset() { configure({320, 480}, 2); }

  private:
    Size size_{320, 480};
    double scale_ = 2;
};

}  // namespace vorn::platform
