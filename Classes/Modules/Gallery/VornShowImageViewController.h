// One picture record shown full screen: the picture, read from the local picture cache (never fetched),
// fitted, centred and zoomable, under a top bar with a back button and the record's title that a tap
// anywhere fades out and in. The navigation bar is hidden while the screen shows. Only the first record
// of the list is read ("title", "pictureURL").
#pragma once

#include <memory>

#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

class VornShowImageViewController final : public VornBaseViewController,
                                          public DataResourceReceiver,
                                          public platform::ScrollViewDelegate {
  public:
    static constexpr double kTopBarHeight = 44;
    static constexpr double kTopBarFadeSeconds = 0.2;
    static constexpr double kMaximumZoom = 3;

    ~VornShowImageViewController() override;

    // The record list, set before the screen loads.
    void setDataResource(const platform::Dictionary& pictures) override;
    const platform::Dictionary& dataResource() const { return dataResource_; }

    // Title and picture of the first record.
    void refreshView();
    // Fades the top bar out when it shows, in otherwise.
    void showTopView();

    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    platform::ImageView& showImageView() const { return *showImageView_; }
    platform::View& topMaskView() const { return *topMaskView_; }
    platform::Button& backButton() const { return *backButton_; }
    platform::Label& topTitleLabel() const { return *topTitleLabel_; }

    platform::View* viewForZooming(platform::ScrollView& /*scrollView*/) override {
        return showImageView_.get();
    }
    void didZoom(platform::ScrollView& scrollView) override;

    unsigned supportedInterfaceOrientations() const override {
        return platform::InterfaceOrientationMask::Portrait;
    }

  protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  private:
    void initView();

    platform::Dictionary dataResource_;
    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::ImageView> showImageView_;
    std::shared_ptr<platform::View> topMaskView_;
    std::shared_ptr<platform::Button> backButton_;
    std::shared_ptr<platform::Label> topTitleLabel_;
};

}  // namespace vorn
