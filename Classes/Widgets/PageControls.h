// Page controls whose dots are pictures. CustomPageControl shows a red dot for the current page and
// white dots for the others; VornPageControl shows two pictures its owner supplies on a clear
// background, and looks like the platform's control while it has none.
#pragma once

#include <string_view>

#include "Platform/UI/PageControl.h"

namespace vorn {

class CustomPageControl : public platform::PageControl {
  public:
    explicit CustomPageControl(const platform::Rect& frame = {});

    // Replaced pictures show from the next change of page.
    void setActiveImage(platform::ImagePtr image) { activeImage_ = std::move(image); }
    void setInactiveImage(platform::ImagePtr image) { inactiveImage_ = std::move(image); }
    const platform::ImagePtr& activeImage() const { return activeImage_; }
    const platform::ImagePtr& inactiveImage() const { return inactiveImage_; }

    void setCurrentPage(int page) override;
    void updateDots();

  private:
    // The named picture at the pixels a dot shows it at.
    platform::ImagePtr dotPicture(std::string_view name) const;

    platform::ImagePtr activeImage_;
    platform::ImagePtr inactiveImage_;
};

class VornPageControl : public platform::PageControl {
  public:
    explicit VornPageControl(const platform::Rect& frame = {});

    void setCurrentPage(int page) override;
    const platform::ImagePtr& imagePageStateNormal() const { return normal_; }
    void setImagePageStateNormal(platform::ImagePtr image);
    const platform::ImagePtr& imagePageStateHightlighted() const { return highlighted_; }
    void setImagePageStateHightlighted(platform::ImagePtr image);
    void updateDots();

  protected:
    void didEndTouch() override { updateDots(); }

  private:
    platform::ImagePtr normal_;
    platform::ImagePtr highlighted_;
};

}  // namespace vorn
