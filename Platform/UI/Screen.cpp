/*
 * Holds the one main screen and works out its mode in pixels from size and scale until a mode is
 * set apart.
 */
#include "Platform/UI/Screen.h"

namespace vorn::platform {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

std::optional<Size> Screen::currentMode() const {
    // A flag of its own, because the mode set apart may be empty.
    if (modeSetApart_) {
        return mode_;
    }
    return Size{size_.width * scale_, size_.height * scale_};
}

void Screen::configure(Size size, double scale) {
    size_ = size;
    scale_ = scale;
    modeSetApart_ = false;
    mode_.reset();
}

void Screen::setCurrentMode(std::optional<Size> mode) {
    modeSetApart_ = true;
    mode_ = mode;
}

}  // namespace vorn::platform
