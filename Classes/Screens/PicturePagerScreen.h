// The base of the full-screen picture pages (the photo gallery tab, a branch's gallery): the pictures
// one at a time in a pager, a title bar with the counter and the picture's title, and a bottom bar of
// previous, next, play (pause while the slideshow runs) and, when the screen was pushed, back. A tap on
// the picture shows or hides both bars.
#pragma once

#include <cstdint>
#include <memory>

#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Widgets/VornPhotoGalleryDisplayView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

namespace vorn::screens {

class PicturePagerScreen : public VornPageViewController, public VornPhotoGalleryDisplayViewDelegate {
  public:
    static constexpr platform::Duration kBarFadeSeconds{0.2};
    static constexpr double kDisabledAlpha = 0.5;

    ~PicturePagerScreen() override;

    // The counter: "<position>/<count> (<title>)", the title part empty without a title.
    void refreshView();
    void refreshBarView();
    void refreshBarViewButtonFrame();
    // The no-data panel and no bottom bar without pictures.
    void refreshData();
    void previousButton();
    void nextButton();
    void playButton();

    void didSelect(VornPhotoGalleryDisplayView& view, std::int64_t index) override;
    void didDisplay(VornPhotoGalleryDisplayView& view, std::int64_t index) override;
    void didTouch(VornPhotoGalleryDisplayView& view) override;

    // The pictures shown ({"pictureURL", optionally "title"}).
    const platform::Dictionary& dataSource() const { return dataSource_; }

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

    void loadView() override;

  protected:
    // Lays the pictures out from `top`, `height` high with the bottom bar at their foot, makes the pager
    // and titles the bar buttons.
    void setUpPager(double top, double height);
    const std::shared_ptr<platform::ScrollView>& sharedContainerScrollView() const {
        return containerScrollView_;
    }
    // Appends the pictures and shows the first.
    void showPictures(const platform::Dictionary& pictures);

  private:
    std::shared_ptr<platform::Button> barButton(double x, void (PicturePagerScreen::*action)());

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
};

}  // namespace vorn::screens
