// The full-screen photo pager: a paging strip with one zoomable page per photo, pictures loaded only for
// the page coming into view and its neighbours, an optional slideshow every 5 s, and a report of taps
// (touches that did not move) so the owner can show or hide its bars. A photo's "pictureURL" that
// begins with "http:" or "https:" is loaded from the network (and kept in the picture cache); any other
// is a file.
//
// Neither the slideshow timer nor the picture views keep the pager alive, and after `prepareToClear`
// it requests nothing and reports nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Widgets/VornImageView.h"
#include "Classes/Widgets/VornScrollView.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

class VornPhotoGalleryDisplayView;

class VornPhotoGalleryDisplayViewDelegate {
  public:
    virtual ~VornPhotoGalleryDisplayViewDelegate() = default;
    // A photo became the current one by a jump or a settled scroll.
    virtual void didSelect(VornPhotoGalleryDisplayView& /*view*/, std::int64_t /*index*/) {}
    // The slideshow moved to a photo.
    virtual void didDisplay(VornPhotoGalleryDisplayView& /*view*/, std::int64_t /*index*/) {}
    // A tap on a page.
    virtual void didTouch(VornPhotoGalleryDisplayView& /*view*/) {}
};

class VornPhotoGalleryDisplayView : public platform::View,
                                    public platform::ScrollViewDelegate,
                                    public VornScrollViewDelegate {
  public:
    static constexpr double kPlaySeconds = 5.0;
    static constexpr double kFitWidth = 320;
    static constexpr double kClearFadeSeconds = 0.2;

    explicit VornPhotoGalleryDisplayView(const platform::Rect& frame);
    ~VornPhotoGalleryDisplayView() override;

    // Takes a list of photos; pages are rebuilt when the number changes, else kept with their pictures
    // and their zoom reset. Nothing is requested until the next scroll or jump.
    void setDataSource(const platform::Dictionary& items);
    // Jumps to a photo without animation and reports it; nothing for an empty list.
    void setCurrentShowIndex(std::int64_t index);
    std::int64_t currentShowIndex() const { return currentShowIndex_; }
    void turnTo(std::int64_t index, bool animated);
    // The slideshow; nothing for an empty list.
    void play();
    void stop();
    bool isPlaying() const { return play_; }
    // Stops everything and lets go of every callback before the owner releases the pager.
    void prepareToClear();
    // Removes every page and takes the pager off screen.
    void clear();
    // Not retained: `prepareToClear` clears it.
    void setPhotoGalleryDisplayViewDelegate(VornPhotoGalleryDisplayViewDelegate* delegate) {
        delegate_ = delegate;
    }
    const platform::Dictionary& imageDataSource() const { return imageDataSource_; }
    void setImageDataSource(platform::Dictionary items) { imageDataSource_ = std::move(items); }

    platform::ScrollView& contentScrollView() const { return *contentScrollView_; }
    const std::vector<std::shared_ptr<VornImageView>>& imageViews() const { return imageViews_; }
    const std::vector<std::shared_ptr<VornScrollView>>& imageScrollViews() const { return imageScrollViews_; }

    // The slideshow's tick.
    void next();
    // A picture view's load ended: its picture is fitted to the page.
    void loadImageSuccess(std::int32_t index) { initImageViewFrame(index); }
    void loadImageError(std::int32_t index) { initImageViewFrame(index); }

    void didScroll(platform::ScrollView& scrollView) override;
    void didEndDecelerating(platform::ScrollView& scrollView) override;
    void didZoom(platform::ScrollView& scrollView) override;
    platform::View* viewForZooming(platform::ScrollView& scrollView) override;
    void vornScrollViewDidTouchBegin(VornScrollView& view) override;
    void vornScrollViewDidTouchMove(VornScrollView& view) override;
    void vornScrollViewDidTouchEnd(VornScrollView& view) override;

  protected:
    void layoutSubviews() override;

  private:
    void cellForIndex(std::int64_t index);
    void loadImage(std::int64_t index);
    void initImageViewFrame(std::int64_t index);
    bool isIndex(std::int64_t index) const {
        return index >= 0 && index < static_cast<std::int64_t>(imageViews_.size());
    }

    std::shared_ptr<platform::ScrollView> contentScrollView_;
    std::vector<std::shared_ptr<VornImageView>> imageViews_;
    std::vector<std::shared_ptr<VornScrollView>> imageScrollViews_;
    bool play_ = false;
    bool willClear_ = false;
    std::shared_ptr<platform::Timer> playTimer_;
    std::int64_t currentScrollIndex_ = -1;
    std::int64_t previousScrollIndex_ = -1;
    std::int64_t scrollIndex_ = 0;
    std::int64_t currentPage_ = 0;
    std::int64_t touchCount_ = 0;
    VornPhotoGalleryDisplayViewDelegate* delegate_ = nullptr;
    std::int64_t currentShowIndex_ = 0;
    bool hasList_ = false;
    platform::Dictionary imageDataSource_ = platform::Dictionary::array();
    std::shared_ptr<ImageLoadCallback> pictureCallback_;
};

}  // namespace vorn
