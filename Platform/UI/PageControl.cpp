#include "Platform/UI/PageControl.h"

#include <algorithm>

namespace vorn::platform {

PageControl::PageControl(const Rect& frame) : Control(frame) {}

std::string PageControl::displayedText() const {
    // One dot a page, the current one filled: "○●○".
    std::string dots;
    for (int page = 0; page < pages_; ++page) {
        dots += page == current_ ? "●" : "○";
    }
    return dots;
}

void PageControl::setNumberOfPages(int pages) {
    pages_ = std::max(0, pages);
    current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
}

void PageControl::setCurrentPage(int page) {
    if (page >= 0 && page < pages_) {
        current_ = page;
    }
}

void PageControl::tapSide(bool right) {
    const int before = current_;
    setCurrentPage(current_ + (right ? 1 : -1));
    if (current_ != before) {
        sendActions(ControlEvent::ValueChanged);
    }
}

}  // namespace vorn::platform
