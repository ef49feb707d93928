#include "Platform/Device/Pasteboard.h"

namespace vorn::platform {

Pasteboard& Pasteboard::general() {
    static Pasteboard pasteboard;
    return pasteboard;
}

void Pasteboard::setString(std::string text) {
    copies_.push_back(std::move(text));
}

}  // namespace vorn::platform
