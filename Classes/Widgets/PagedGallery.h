// The machinery every paged picture strip shares: one page per item (a custom button tagged 777 + its
// index) in a paging strip, a spinner per page, a repeating autoplay timer, reports of the page shown
// and of a tapped picture, and pages rebuilt only when the number of items changes.
//
// The timer holds the gallery weakly and the gallery stops it when it goes, so a gallery whose owner is
// gone plays no more.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Widgets/PageLoadGenerations.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageCodec.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

class PagedGallery : public platform::View, public platform::ScrollViewDelegate {
  public:
    static constexpr int kFirstPageTag = 777;
    static constexpr double kPageFadeSeconds = 0.3;
    // The page count starts at this many points past a page's left edge, whatever the strip's width.
    static constexpr double kPageSwitchPoint = 160;

    ~PagedGallery() override;

    // Replaces the items (a list of dictionaries), rebuilds the pages when their number changes, loads
    // every picture, returns to the first page and starts autoplay.
    void setDataSource(const platform::Dictionary& items);
    const platform::Dictionary& dataSource() const { return items_; }
    // True (re)starts the autoplay timer when there is an item; false stops it.
    void startPlay(bool play);
    bool isPlaying() const { return playTimer_ && playTimer_->isValid(); }
    // The timer's tick: the next page, the last going back to the first in one animated scroll.
    void next();

    bool enableAutoPlay() const { return enableAutoPlay_; }
    void setEnableAutoPlay(bool enable) { enableAutoPlay_ = enable; }
    bool enableClick() const { return enableClick_; }
    void setEnableClick(bool enable) { enableClick_ = enable; }

    platform::ScrollView& containerView() const { return *containerView_; }
    const std::vector<std::shared_ptr<platform::Button>>& pages() const { return pages_; }
    const std::vector<std::shared_ptr<platform::ActivityIndicatorView>>& activityViews() const {
        return activityViews_;
    }
    std::int64_t currentPage() const { return currentPage_; }

    // Reports the page shown / a chosen item when the index is below the number of items.
    void selectIndex(std::int64_t index);
    void chooseIndex(std::int64_t index);

    void didScroll(platform::ScrollView& scrollView) override;

  protected:
    PagedGallery(const platform::Rect& frame, double playSeconds);

    std::size_t itemCount() const { return items_.size(); }
    double pageWidth() const { return containerView_->bounds().width(); }
    // The page computed from an offset of the strip (not clamped).
    std::int64_t pageAtOffset(double x) const;

    virtual platform::Rect pageFrame(std::size_t index) const;
    virtual platform::Rect spinnerFrame(std::size_t index) const;
    virtual platform::ActivityIndicatorStyle spinnerStyle() const {
        return platform::ActivityIndicatorStyle::Gray;
    }
    // What a member builds, clears and refreshes beside the pages (titles, dots).
    virtual void buildPageExtras(std::size_t /*index*/) {}
    virtual void clearPageExtras() {}
    virtual void itemsWillLoad() {}
    virtual void itemsDidLoad() {}
    // Starts the page's picture; `setDataSource` has renewed its load generation just before.
    virtual void loadImage(std::size_t index) = 0;
    using PagePictureShown =
        std::function<void(platform::Button& page, platform::ActivityIndicatorView& spinner,
                           const platform::ImagePtr& picture, std::string_view bytes)>;
    // The box a page's picture is decoded to cover: the page's (the screen's before the page has a
    // size). A page shows its picture within its bounds.
    platform::codec::PixelBox pageBox(std::size_t index) const;
    // Loads a remote picture for a page without keeping the gallery alive: `done` runs on the main loop
    // with the decoded picture and the bytes it came as (none and empty on failure) only while the
    // gallery exists and the page still waits for this load (no newer list has reloaded it).
    void loadPagePicture(std::size_t index, const std::string& address,
                         std::optional<platform::Size> requestSize, PagePictureShown done);
    // Sets `currentPage_` from the strip's offset and reports a new page.
    virtual void trackScroll(double x);
    // Tracking through dots: they take the computed page (keeping theirs when it is out of range) and
    // the gallery takes theirs.
    void trackThroughDots(platform::PageControl& dots, double x);
    virtual void reportSelect(std::int64_t index) = 0;
    virtual void reportChoose(std::int64_t index) = 0;

    // A page that shows a picture takes the new one at once; an empty page fades it in.
    static void showPicture(platform::Button& page, const platform::ImagePtr& picture, bool foreground);
    const platform::Dictionary& item(std::size_t index) const { return items_[index]; }

    std::int64_t currentPage_ = 0;
    std::int64_t previousPage_ = 0;

  private:
    void initViews(std::size_t count);
    void clearViews();
    void didClickHandler(const View& page);

    std::shared_ptr<platform::ScrollView> containerView_;
    std::vector<std::shared_ptr<platform::Button>> pages_;
    std::vector<std::shared_ptr<platform::ActivityIndicatorView>> activityViews_;
    platform::Dictionary items_ = platform::Dictionary::array();
    bool hasItems_ = false;
    double playSeconds_;
    std::shared_ptr<platform::Timer> playTimer_;
    bool enableAutoPlay_ = true;
    bool enableClick_ = true;
    PageLoadGenerations pageLoads_;
};

}  // namespace vorn
