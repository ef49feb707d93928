// The page control: a row of dots, one per page, the current one in its own colour. A negative
// number of pages counts as none; a current page outside 0 … pages − 1 is ignored.
#pragma once

#include "Platform/UI/Control.h"

namespace vorn::platform {

class PageControl final : public Control {
  public:
    explicit PageControl(const Rect& frame = {});

    std::string_view kind() const override { return "PageControl"; }
    std::string displayedText() const override;

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return current_; }
    void setCurrentPage(int page);
    const Color& pageIndicatorTintColor() const { return otherColor_; }
    void setPageIndicatorTintColor(const Color& color) { otherColor_ = color; }
    const Color& currentPageIndicatorTintColor() const { return currentColor_; }
    void setCurrentPageIndicatorTintColor(const Color& color) { currentColor_ = color; }

    // Touch delivery: a tap on the right half moves one page on, on the left half one page back,
    // and sends a value change.
    void tapSide(bool right);

  private:
    int pages_ = 0;
    int current_ = 0;
    Color otherColor_ = Color::white(1, 0.2);
    Color currentColor_ = Color::white();
};

}  // namespace vorn::platform
