// The self-playing picture strip with dots: one full-size page per item, paged by swiping, advanced
// every 3 s, reporting which page is shown and which picture was tapped. An item's "ImageUrl" that
// begins with "http:" is a remote picture (asked for at twice the page's size, kept in the picture
// cache under its sized name); any other text names a picture of the project's skin or of the
// application.
#pragma once

#include <cstdint>

#include "Classes/Widgets/PagedGallery.h"
#include "Platform/UI/PageControl.h"

namespace vorn {

class VornPageControlGalleryDisplayView;

class VornPageControlGalleryDisplayViewDelegate {
  public:
    virtual ~VornPageControlGalleryDisplayViewDelegate() = default;
    // The page shown, as the dots record it, changed.
    virtual void didSelect(VornPageControlGalleryDisplayView& /*view*/, std::int64_t /*index*/) {}
    // A page was tapped.
    virtual void didChoose(VornPageControlGalleryDisplayView& /*view*/, std::int64_t /*index*/) {}
};

class VornPageControlGalleryDisplayView : public PagedGallery {
  public:
    static constexpr double kPlaySeconds = 3.0;
    static constexpr double kDotsHeight = 20;
    static constexpr double kDotsWidth = 320;

    explicit VornPageControlGalleryDisplayView(const platform::Rect& frame);

    // Not owned: the owner clears it before it goes.
    void setDelegate(VornPageControlGalleryDisplayViewDelegate* delegate) { delegate_ = delegate; }
    VornPageControlGalleryDisplayViewDelegate* delegate() const { return delegate_; }

    // The skin folder of this home layout holds the pictures that items name.
    void setHomeLayoutIndex(std::int64_t index) { homeLayoutIndex_ = index; }

    // One page back or on, animated; nothing before the first or after the last.
    void setMoveToLeft();
    void setMoveToRight();
    // Restyles every spinner, also those of pages built later.
    void setActivityIndicatorStyle(platform::ActivityIndicatorStyle style);
    // Until the next data source.
    void hidePageControl(bool hide) { pageControl_->setHidden(hide); }
    platform::PageControl& pageControl() const { return *pageControl_; }

  protected:
    void layoutSubviews() override;
    platform::ActivityIndicatorStyle spinnerStyle() const override { return style_; }
    void itemsWillLoad() override;
    void itemsDidLoad() override { bringSubviewToFront(*pageControl_); }
    void loadImage(std::size_t index) override;
    void trackScroll(double x) override;
    void reportSelect(std::int64_t index) override;
    void reportChoose(std::int64_t index) override;

  private:
    platform::ImagePtr namedPicture(const std::string& name) const;

    std::shared_ptr<platform::PageControl> pageControl_;
    std::int32_t page_ = 0;
    platform::ActivityIndicatorStyle style_ = platform::ActivityIndicatorStyle::Gray;
    std::int64_t homeLayoutIndex_ = 0;
    VornPageControlGalleryDisplayViewDelegate* delegate_ = nullptr;
};

}  // namespace vorn
