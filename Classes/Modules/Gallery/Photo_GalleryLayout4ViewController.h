// The photo gallery in layout 4 (module "Photo-Gallery"): the module's pictures fill the screen one at
// a time. A top bar shows the counter with the picture's title and a back button; a bottom bar holds
// previous, next and play (pause while the slideshow runs) and, when the screen was pushed, back. A tap on
// the picture shows or hides both bars; pulling the picture down reloads. The last good list is kept for
// when the server cannot be reached.
#pragma once

#include <cstdint>
#include <memory>

#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Widgets/VornPhotoGalleryDisplayView.h"
#include "Classes/Widgets/VornRefreshHeaderView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

class Photo_GalleryLayout4ViewController : public VornPageViewController,
                                           public VornPhotoGalleryDisplayViewDelegate,
                                           public VornRefreshHeaderViewDelegate {
  public:
    static constexpr const char* kAction = "tabs_getTheFirstPicture.action";
    static constexpr platform::Duration kBarFadeSeconds{0.2};
    static constexpr double kDisabledAlpha = 0.5;

    ~Photo_GalleryLayout4ViewController() override;

    void initView();
    void initData();
    // The counter: "<position>/<count> (<title>)".
    void refreshView();
    void refreshBarView();
    void refreshBarViewButtonFrame();
    void refreshData();
    void previousButton();
    void nextButton();
    void playButton();

    // --- The pager's and the refresh header's delegate --------------------------------------------------
    void didSelect(VornPhotoGalleryDisplayView& view, std::int64_t index) override;
    void didDisplay(VornPhotoGalleryDisplayView& view, std::int64_t index) override;
    void didTouch(VornPhotoGalleryDisplayView& view) override;
    void refreshHeaderViewWillRefreshData(VornRefreshHeaderView& header) override;

    const platform::Dictionary& dataSource() const { return dataSource_; }

    // --- Outlets -------------------------------------------------------------------------------------
    platform::View& contentView() const { return *contentView_; }
    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    platform::View& maskView() const { return *maskView_; }
    platform::View& topMaskView() const { return *topMaskView_; }
    platform::ImageView& topImageView() const { return *topImageView_; }
    platform::Label& topTitleLabel() const { return *topTitleLabel_; }
    platform::Button& previous() const { return *previousButton_; }
    platform::Button& next() const { return *nextButton_; }
    platform::Button& play() const { return *playButton_; }
    platform::Button& back() const { return *backButton_; }
    VornPhotoGalleryDisplayView& photoGalleryDisplayView() const { return *photoGalleryDisplayView_; }
    VornRefreshHeaderView& refreshHeaderView() const { return *refreshHeaderView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  private:
    std::string tabId() const;
    void showPictures(const platform::Dictionary& pictures);
    void buildBars(double width);
    std::shared_ptr<platform::Button> barButton(double x,
                                                void (Photo_GalleryLayout4ViewController::*action)());

    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::View> maskView_;
    std::shared_ptr<platform::View> topMaskView_;
    std::shared_ptr<platform::ImageView> topImageView_;
    std::shared_ptr<platform::Label> topTitleLabel_;
    std::shared_ptr<platform::Button> previousButton_;
    std::shared_ptr<platform::Button> nextButton_;
    std::shared_ptr<platform::Button> playButton_;
    std::shared_ptr<platform::Button> backButton_;
    std::shared_ptr<VornPhotoGalleryDisplayView> photoGalleryDisplayView_;
    std::shared_ptr<VornRefreshHeaderView> refreshHeaderView_;
};

}  // namespace vorn
