// A comment's picture, full screen and zoomable, under a title strip that a tap shows or hides.
#pragma once

#include <memory>

#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ScrollView.h"

namespace vorn::information {

class QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController : public VornBaseViewController,
                                                                public DataResourceReceiver,
                                                                private platform::ScrollViewDelegate {
  public:
    ~QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController() override;

    // Pictures ("pictureURL", optionally "title"); only the first is shown.
    void setDataResource(const platform::Dictionary& pictures) override { dataResource_ = pictures; }
    const platform::Dictionary& dataResource() const { return dataResource_; }

    void initView();
    // Fades the title strip in when it is not fully shown, out when it is.
    void showTopView();
    void refreshView();
    // Fits the picture into the page, keeping its proportions, centred.
    void resetShowImageViewArea();

    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    platform::ImageView& showImageView() const { return *showImageView_; }
    platform::ActivityIndicatorView& indicatorView() const { return *indicatorView_; }
    platform::View& topMaskView() const { return *topMaskView_; }
    platform::Label& topTitleLabel() const { return *topTitleLabel_; }
    platform::Button& backButton() const { return *backButton_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  private:
    platform::View* viewForZooming(platform::ScrollView& scrollView) override;
    void didZoom(platform::ScrollView& scrollView) override;
    void showPicture(const platform::ImagePtr& picture);

    platform::Dictionary dataResource_ = platform::Dictionary::array();
    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::ImageView> showImageView_;
    std::shared_ptr<platform::ActivityIndicatorView> indicatorView_;
    std::shared_ptr<platform::View> topMaskView_;
    std::shared_ptr<platform::Label> topTitleLabel_;
    std::shared_ptr<platform::Button> backButton_;
};

}  // namespace vorn::information
