#include "Platform/UI/Screen.h"

namespace vorn::platform {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

void Screen::configure(Size size, double scale) {
    size_ = size;
    scale_ = scale;
}

}  // namespace vorn::platform
