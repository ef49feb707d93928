// The full-window view of the project's start-up pictures. It shows one picture per page, pages by
// itself at its interval, moves on one page per tap, and zooms away when the last page has had its
// time, when the last page is tapped, when every picture failed to load, or when its owner dismisses it.
// It stays in its superview afterwards, fully transparent. A page's picture is loaded when the page comes
// near the one shown, and let go again once it is left well behind, so a long show holds a few pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

class VornSplashView;

class VornSplashViewDelegate {
  public:
    virtual ~VornSplashViewDelegate() = default;
    virtual void splashViewWillDisappear(VornSplashView& /*splashView*/) {}
    virtual void splashViewDidDisappear(VornSplashView& /*splashView*/) {}
};

class VornSplashView final : public platform::View, private platform::ScrollViewDelegate {
  public:
    enum class LoadingType { None = 0, Remote = 1, Bundle = 2 };

    static constexpr double kStatusBarHeight = 20;
    static constexpr double kDismissSeconds = 0.5;
    // The longest time a page stays, whatever interval the server asks for.
    static constexpr double kLongestInterval = 60;
    static constexpr double kDismissScale = 20;
    static constexpr double kPictureFadeSeconds = 0.3;
    static constexpr int kFirstButtonTag = 100;
    // Pages whose pictures are loaded from the one shown on (pages whose picture failed not counted),
    // those from the server one after another.
    static constexpr std::size_t kPagesAhead = 2;

    explicit VornSplashView(const platform::Rect& frame);
    ~VornSplashView() override;

    std::string_view kind() const override { return "SplashView"; }

    void setPlaceHolder(std::string pictureName) { placeHolder_ = std::move(pictureName); }
    // Seconds each page is shown; 0 switches the automatic paging off.
    void setAnimationInterval(double seconds);
    double animationInterval() const { return interval_; }
    // Not owned.
    void setDelegate(std::weak_ptr<VornSplashViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void setEnableTouchAndDrag(bool enabled) { enableTouchAndDrag_ = enabled; }
    bool enableTouchAndDrag() const { return enableTouchAndDrag_; }

    // Remote pictures: a list of records whose "pictureURL" is the picture's address.
    void setDataSource(const platform::Dictionary& records);
    // Pictures of the project bundle's folder "splash", named by the last piece of each text.
    void setStaticDataSource(const std::vector<std::string>& names);

    void show();
    void startPlay(bool play);
    // One step of the paging timer: the first keeps the first page, each later one shows the next page;
    // once the last page shows, the show ends one interval later.
    void next();
    // A tap on the page of `button`: shows the page after it, or ends the show on the last page.
    void imageDidTouched(const platform::View& button);
    void imageDidLoadError();

    // Starts disappearing; a dismissal while one has already run (and the view was not shown again)
    // does nothing.
    void dismiss();
    void willDismiss() { dismiss(); }

    // The page in sight, from 0.
    std::int64_t currentPage() const { return currentPage_; }
    LoadingType loadingType() const { return loadingType_; }
    bool isPlaying() const { return playTimer_ && playTimer_->isValid(); }
    bool isDismissed() const { return dismissed_; }
    platform::ScrollView& contentScrollView() { return *contentScrollView_; }
    const std::vector<std::shared_ptr<platform::ImageView>>& imageViews() const { return imageViews_; }
    const std::vector<std::shared_ptr<platform::Button>>& buttons() const { return buttons_; }
    const std::vector<std::shared_ptr<platform::ActivityIndicatorView>>& activityIndicators() const {
        return activityIndicators_;
    }

  private:
    // Empties the pager when the new list has another length; answers whether the pages must be built.
    bool prepareForRecords(std::size_t count);
    // Builds (or reuses) one page per record and loads their pictures.
    void fillPages(std::size_t count);
    void buildPage(std::size_t index, bool remote);
    void loadImage(std::size_t index);
    void loadStaticImage(std::size_t index);
    void showPicture(std::size_t index, const platform::ImagePtr& picture);
    void showPlaceHolder(std::size_t index);
    // Loads the pictures of the pages from `page` on and lets go of those left behind.
    void loadPagesNear(std::int64_t page);
    void loadPage(std::size_t index);
    // Shows the page (within the pages there are); reaching the last one while the timer runs ends the
    // show after its interval.
    void turnTo(std::int64_t page);
    void stopTimer();
    void dismissAnimationDidStop();
    // Every shown page lets go of its picture; `show` loads them again.
    void letGoOfPictures();
    std::size_t pageCount() const { return recordCount_; }
    double pageWidth() const { return bounds().width(); }
    double pagerHeight() const { return bounds().height() - kStatusBarHeight; }

    void didScroll(platform::ScrollView& scrollView) override;
    void didEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
    void didEndDecelerating(platform::ScrollView& scrollView) override;

    std::int64_t currentPage_ = 0;
    bool firstStepTaken_ = false;  // by the timer, or passed by a tap
    std::shared_ptr<platform::Timer> playTimer_;
    std::shared_ptr<platform::ScrollView> contentScrollView_;
    LoadingType loadingType_ = LoadingType::None;
    double interval_ = 0;
    std::string placeHolder_;
    std::vector<std::shared_ptr<platform::ActivityIndicatorView>> activityIndicators_;
    std::vector<std::shared_ptr<platform::ImageView>> imageViews_;
    std::vector<std::shared_ptr<platform::Button>> buttons_;
    platform::Dictionary records_ = platform::Dictionary::array();
    std::vector<std::string> staticNames_;
    enum class PageState : unsigned char { Unloaded, Loading, Loaded, Failed };
    std::vector<PageState> pageStates_;
    std::int64_t shownPage_ = 0;  // the page the pictures were last loaded around
    std::size_t recordCount_ = 0;
    bool hasRecords_ = false;
    std::int64_t errorImageCount_ = 0;
    std::int64_t totalImageCount_ = 0;
    bool dragOutOfBounds_ = false;
    bool dragOutOfBoundsLock_ = false;
    bool enableTouchAndDrag_ = false;
    bool dismissed_ = false;
    std::weak_ptr<VornSplashViewDelegate> delegate_;
};

}  // namespace vorn
