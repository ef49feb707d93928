// The full-screen picture browser: the picture fitted (300 points wide or 400 high at most) and centred
// on black, zoomed by pinching or double-tapping between the smallest and largest scale (1 and 3
// unless set), a single tap that shows or hides the navigation bar half a second later unless it was
// the first tap of a double tap, and a save button that writes the picture into the photo album.
#pragma once

#include <memory>

#include "Platform/UI/ImageView.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ViewController.h"

namespace vorn {

class VornImageBrowser : public platform::ViewController, public platform::ScrollViewDelegate {
  public:
    static constexpr double kDefaultMaxScale = 3.0;
    static constexpr double kDefaultMinScale = 1.0;
    static constexpr double kSingleTapWaitSeconds = 0.5;
    static constexpr double kFitWidth = 300;
    static constexpr double kFitHeight = 400;

    ~VornImageBrowser() override;

    // Set before the screen loads.
    void setImageOnShow(platform::ImagePtr image) { imageOnShow_ = std::move(image); }
    void setMaxScale(double scale) { maxScale_ = scale; }
    void setMinScale(double scale) { minScale_ = scale; }

    platform::ScrollView& scrollView() const { return *scrollView_; }
    platform::ImageView& imageView() const { return *imageView_; }
    bool isDoubleTaps() const { return isDoubleTaps_; }

    // Fits the picture and shows it centred; nothing without a picture.
    void showImageOnBrowser(const platform::ImagePtr& picture);
    // The view's height, 88 more on a screen whose mode is more than 960 pixels high.
    double getViewFrameHeight();
    void setNavigationBarHidden(bool hidden);

    void singleTapAction();
    void doubleTapAction();
    void saveButtonAction();

    platform::View* viewForZooming(platform::ScrollView& scrollView) override;
    void didZoom(platform::ScrollView& scrollView) override;

  protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

  private:
    void initData();
    void initView();
    void detectSingleTap();
    bool isNavigationBarShown() const;

    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::ImageView> imageView_;
    platform::ImagePtr imageOnShow_;
    double maxScale_ = 0;
    double minScale_ = 0;
    bool isDoubleTaps_ = false;
};

}  // namespace vorn
