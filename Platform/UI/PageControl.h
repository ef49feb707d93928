// The page control: a row of dots, one per page, the current one in its own colour. A negative
// number of pages counts as none; a current page outside 0 … pages − 1 is ignored. Each dot is a
// picture view among the control's subviews (dot i at position i), coloured by the indicator tints, so
// controls of the application can give the dots pictures of their own.
#pragma once

#include <memory>
#include <vector>

#include "Platform/UI/Control.h"
#include "Platform/UI/ImageView.h"

namespace vorn::platform {

class PageControl : public Control {
  public:
    static constexpr double kDotSide = 7;
    static constexpr double kDotSpacing = 9;

    explicit PageControl(const Rect& frame = {});

    std::string_view kind() const override { return "PageControl"; }
    std::string displayedText() const override;

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return current_; }
    virtual void setCurrentPage(int page);
    const Color& pageIndicatorTintColor() const { return otherColor_; }
    void setPageIndicatorTintColor(const Color& color);
    const Color& currentPageIndicatorTintColor() const { return currentColor_; }
    void setCurrentPageIndicatorTintColor(const Color& color);

    // Touch delivery: a tap on the right half moves one page on, on the left half one page back,
    // and sends a value change. A control that is not enabled ignores it.
    void tapSide(bool right);

  protected:
    void layoutSubviews() override;
    // A touch on the control ended (after any change of page it made).
    virtual void didEndTouch() {}

  private:
    void tintDots();

    int pages_ = 0;
    int current_ = 0;
    Color otherColor_ = Color::white(1, 0.2);
    Color currentColor_ = Color::white();
    std::vector<std::shared_ptr<ImageView>> dots_;
};

}  // namespace vorn::platform
