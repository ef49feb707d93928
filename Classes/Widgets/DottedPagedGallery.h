// The self-playing picture strip with dots: one full-size page per item, paged by swiping, advanced
// every 3 s, reporting which page is shown and which picture was tapped. Each item names its picture
// under one key, which the strip is given: a text that begins with "http:" or "https:" is a remote
// picture (asked for at twice the page's size, kept in the picture cache under its sized name); any
// other text names a picture of the project's skin or of the application. The members differ only in
// that key and in the delegate they report to.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Widgets/PagedGallery.h"
#include "Platform/UI/PageControl.h"

namespace vorn {

class DottedPagedGallery : public PagedGallery {
  public:
    static constexpr double kPlaySeconds = 3.0;
    static constexpr double kDotsHeight = 20;
    static constexpr double kDotsWidth = 320;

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
    DottedPagedGallery(const platform::Rect& frame, std::string pictureKey);

    void layoutSubviews() override;
    platform::ActivityIndicatorStyle spinnerStyle() const override { return style_; }
    void itemsWillLoad() override;
    void itemsDidLoad() override { bringSubviewToFront(*pageControl_); }
    void loadImage(std::size_t index) override;
    void trackScroll(double x) override;

  private:
    platform::ImagePtr namedPicture(const std::string& name) const;

    std::string pictureKey_;
    std::shared_ptr<platform::PageControl> pageControl_;
    std::int32_t page_ = 0;
    platform::ActivityIndicatorStyle style_ = platform::ActivityIndicatorStyle::Gray;
    std::int64_t homeLayoutIndex_ = 0;
};

// A member that reports, as `Strip`, to a delegate of its own protocol `Delegate` (didSelect and
// didChoose): a delegate of another member's protocol never hears from it.
template <typename Strip, typename Delegate>
class DottedGalleryMember : public DottedPagedGallery {
  public:
    // Not owned: the owner clears it before it goes.
    void setDelegate(Delegate* delegate) { delegate_ = delegate; }
    Delegate* delegate() const { return delegate_; }

  protected:
    using DottedPagedGallery::DottedPagedGallery;

    void reportSelect(std::int64_t index) override {
        if (delegate_ != nullptr) {
            delegate_->didSelect(static_cast<Strip&>(*this), index);
        }
    }
    void reportChoose(std::int64_t index) override {
        if (delegate_ != nullptr) {
            delegate_->didChoose(static_cast<Strip&>(*this), index);
        }
    }

  private:
    Delegate* delegate_ = nullptr;
};

}  // namespace vorn
