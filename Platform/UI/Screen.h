// The device's main screen: its bounds in points, its scale and its current display mode in pixels.
// The default is a 320 × 480 point screen at scale 2 (a 640 × 960 mode); tests may change it.
#pragma once

#include <optional>

#include "Platform/UI/Geometry.h"

namespace vorn::platform {

class Screen {
  public:
    static Screen& main();

    Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    double scale() const { return scale_; }
    // The display mode in pixels: the bounds at the scale unless a mode was set apart; none when the
    // screen reports no mode.
    std::optional<Size> currentMode() const;
    Size currentModeSize() const { return currentMode().value_or(Size{}); }
    // The bounds less the 20-point status bar.
    Rect applicationFrame() const { return {0, 20, size_.width, size_.height - 20}; }

    // Points and scale; the mode follows them.
    void configure(Size size, double scale);
    // A mode of its own (320 × 480, 640 × 960, 640 × 1136 ...), or none to report no mode at all.
    void setCurrentMode(std::optional<Size> mode);
    void reset() { configure({320, 480}, 2); }

  private:
    Size size_{320, 480};
    double scale_ = 2;
    bool modeSetApart_ = false;
    std::optional<Size> mode_;
};

}  // namespace vorn::platform
