/*
 * Keeps one round dot view for each page and colours it by whether its page is the current one.
 * setNumberOfPages adds or removes dots at the end and lays the row out again, which also tints
 * it; the other setters only tint.
 */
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
    // Dropping from 5 pages to 3 while on page 4 moves to page 2. The inner max keeps the upper
    // bound at 0 when there are no pages, since clamp needs an ordered range.
    current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
    while (dots_.size() > static_cast<std::size_t>(pages_)) {
        dots_.back()->removeFromSuperview();
        dots_.pop_back();
    }
    while (dots_.size() < static_cast<std::size_t>(pages_)) {
        auto dot = std::make_shared<ImageView>(Rect(0, 0, kDotSide, kDotSide));
        dot->setCornerRadius(kDotSide / 2);
        dots_.push_back(dot);
        addSubview(dot);
    }
    layoutSubviews();
}

void PageControl::setCurrentPage(int page) {
    if (page >= 0 && page < pages_) {
        current_ = page;
        tintDots();
    }
}

void PageControl::setPageIndicatorTintColor(const Color& color) {
    otherColor_ = color;
    tintDots();
}

void PageControl::setCurrentPageIndicatorTintColor(const Color& color) {
    currentColor_ = color;
    tintDots();
}

void PageControl::layoutSubviews() {
    // The row is centred in the control.
    const double rowWidth = static_cast<double>(dots_.size()) * (kDotSide + kDotSpacing) - kDotSpacing;
    double x = (bounds().width() - rowWidth) / 2;
    for (const auto& dot : dots_) {
        dot->setFrame(Rect(x, (bounds().height() - kDotSide) / 2, kDotSide, kDotSide));
        x += kDotSide + kDotSpacing;
    }
    tintDots();
}

void PageControl::tintDots() {
    for (std::size_t page = 0; page < dots_.size(); ++page) {
        dots_[page]->setBackgroundColor(static_cast<int>(page) == current_ ? currentColor_ : otherColor_);
    }
}

void PageControl::tapSide(bool right) {
    if (!isEnabled()) {
        return;
    }
    // setCurrentPage ignores a page out of range and may be overridden, so comparing before and
    // after tells whether to send the event. didEndTouch runs either way.
    const int before = current_;
    setCurrentPage(current_ + (right ? 1 : -1));
    if (current_ != before) {
        sendActions(ControlEvent::ValueChanged);
    }
    didEndTouch();
}

}  // namespace vorn::platform
