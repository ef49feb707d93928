// A horizontally paging picture scroller, one 320-point page per item, with a spinner per page while
// its picture loads, a VornPageControl of dots that the owner may place on another view, an optional
// timer that turns the pages every 3 s, and a tap that toggles a show flag for the owner's controls.
// An "ImageUrl" beginning with "http" is a network picture; any other names a skin picture.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Widgets/PageControls.h"
#include "Classes/Widgets/PageLoadGenerations.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

class VornImageScrollView;

class VornImageScrollViewDelegate {
  public:
    virtual ~VornImageScrollViewDelegate() = default;
    // The show flag after a tap.
    virtual void didClick(VornImageScrollView& /*view*/, bool /*show*/) {}
};

class VornImageScrollView : public platform::ScrollView, public platform::ScrollViewDelegate {
  public:
    static constexpr double kPageWidth = 320;
    static constexpr double kPlaySeconds = 3.0;
    static constexpr double kFadeSeconds = 0.3;

    explicit VornImageScrollView(const platform::Rect& frame);
    ~VornImageScrollView() override;

    // An empty list changes nothing; a list of the same length keeps the pages.
    void setDataSource(const platform::Dictionary& items);
    const platform::Dictionary& dataSource() const { return dataSource_; }
    void setEnableAutoPlay(bool enable) { enableAutoPlay_ = enable; }
    bool enableAutoPlay() const { return enableAutoPlay_; }
    // True (re)starts the timer (none for an empty list); false stops it.
    void startPlay(bool play);
    bool isPlaying() const { return playTimer_ && playTimer_->isValid(); }
    void showPageControl(bool show) { pageControl_->setHidden(!show); }
    // Moves the dots onto `parent`, in front of its other subviews.
    void setParentView(const std::shared_ptr<platform::View>& parent);
    // Frames the dots, only while they have a superview.
    void showPageControlInRect(const platform::Rect& frame);
    void setImageScrollDelegate(VornImageScrollViewDelegate* delegate) { imageScrollDelegate_ = delegate; }
    // The skin folder of this home layout holds the pictures that items name.
    void setHomeLayoutIndex(std::int64_t index) { homeLayoutIndex_ = index; }

    bool show() const { return show_; }
    VornPageControl& pageControl() const { return *pageControl_; }
    const std::vector<std::shared_ptr<platform::ImageView>>& imagesArray() const { return imagesArray_; }
    const std::vector<std::shared_ptr<platform::ActivityIndicatorView>>& loadViewsArray() const {
        return loadViewsArray_;
    }
    std::int64_t currentPage() const { return currentPage_; }

    // The timer's tick.
    void next();

    void didScroll(platform::ScrollView& scrollView) override;
    void willBeginDragging(platform::ScrollView& scrollView) override;
    void didEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
    void didEndDecelerating(platform::ScrollView& scrollView) override;

  private:
    void initViews();
    void loadPicture(std::size_t index);
    static void setPicture(platform::ImageView& view, platform::ActivityIndicatorView& spinner,
                           const platform::ImagePtr& picture);
    void tapped();

    bool show_ = true;
    std::vector<std::shared_ptr<platform::ActivityIndicatorView>> loadViewsArray_;
    std::vector<std::shared_ptr<platform::ImageView>> imagesArray_;
    platform::Dictionary dataSource_ = platform::Dictionary::array();
    std::shared_ptr<VornPageControl> pageControl_;
    std::int64_t currentPage_ = 0;
    bool didBeginDrag_ = false;
    bool enableAutoPlay_ = false;
    std::weak_ptr<platform::View> parentView_;
    std::shared_ptr<platform::Timer> playTimer_;
    std::int64_t previousPage_ = 0;
    std::int64_t homeLayoutIndex_ = 0;
    VornImageScrollViewDelegate* imageScrollDelegate_ = nullptr;
    PageLoadGenerations pageLoads_;
};

}  // namespace vorn
