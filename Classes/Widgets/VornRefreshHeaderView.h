// Pull-to-refresh for a screen whose content is a plain scroll view. The screen creates the header at
// (0, -60, width, 60), makes itself its delegate and attaches it to its scroll view; the header then
// becomes the scroll view's delegate, follows the pull with its prompt and arrow, and when a drag ends
// at 60 points or more keeps the 60-point band open and asks the delegate to reload. The screen ends
// every refresh, on success and on failure, with setIsLoading(false); until then the scroll view takes
// no touches and the header ignores scrolling.
#pragma once

#include <memory>
#include <string>

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

class VornRefreshHeaderView;

class VornRefreshHeaderViewDelegate {
  public:
    virtual ~VornRefreshHeaderViewDelegate() = default;
    virtual void refreshHeaderViewWillRefreshData(VornRefreshHeaderView& /*header*/) {}
};

class VornRefreshHeaderView : public platform::View, private platform::ScrollViewDelegate {
  public:
    static constexpr double kBandAnimationSeconds = 0.2;

    explicit VornRefreshHeaderView(const platform::Rect& frame);
    ~VornRefreshHeaderView() override;

    std::string_view kind() const override { return "VornRefreshHeaderView"; }

    // Not owned.
    void setDelegate(VornRefreshHeaderViewDelegate* delegate) { delegate_ = delegate; }
    // Moves the header into the scroll view and takes over its delegate (the screen hears none of its
    // scroll events afterwards).
    void setParentView(const std::shared_ptr<platform::ScrollView>& scrollView);
    // Enters (true) or leaves (false) the refreshing state.
    void setIsLoading(bool loading);
    void setHeaderTextColor(const platform::Color& color);
    void setHeaderUIActivityIndicatorViewStyle(platform::ActivityIndicatorStyle style);

    bool refreshLoad() const { return refreshLoad_; }
    bool startLoad() const { return startLoad_; }
    const std::string& updateDateString() const { return updateDateString_; }
    platform::ScrollView* containerView() const { return containerView_.lock().get(); }
    platform::View& refreshHeaderView() { return *refreshHeaderView_; }
    platform::Label& refreshLabel() { return *refreshLabel_; }
    platform::Label& refreshTimeLabel() { return *refreshTimeLabel_; }
    platform::ImageView& arrowImageView() { return *arrowImageView_; }
    platform::ActivityIndicatorView& loadingView() { return *loadingView_; }

  private:
    void initView();
    void pullToRefresh(bool resting);
    void didScroll(platform::ScrollView& scrollView) override;
    void didEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

    std::weak_ptr<platform::ScrollView> containerView_;
    VornRefreshHeaderViewDelegate* delegate_ = nullptr;
    bool refreshLoad_ = false;
    bool startLoad_ = false;
    std::string updateDateString_;
    std::shared_ptr<platform::View> refreshHeaderView_;
    std::shared_ptr<platform::Label> refreshLabel_;
    std::shared_ptr<platform::Label> refreshTimeLabel_;
    std::shared_ptr<platform::ImageView> arrowImageView_;
    std::shared_ptr<platform::ActivityIndicatorView> loadingView_;
};

}  // namespace vorn
