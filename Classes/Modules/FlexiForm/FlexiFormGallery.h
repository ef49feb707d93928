// A picture of a sent form over the whole screen, fitted to it and zoomable, under a top bar with the back
// button and the title; a tap shows or hides the bar. A picture whose file is gone shows the placeholder
// at a fixed size.
#pragma once

#include <memory>

#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/ScrollView.h"

namespace vorn::form {

class FlexiFormGallery : public VornBaseViewController,
                         public DataResourceReceiver,
                         private platform::ScrollViewDelegate {
  public:
    static constexpr double kMissingPictureSide = 160;

    ~FlexiFormGallery() override;

    void setDataResource(const platform::Dictionary& pictures) override { dataResource_ = pictures; }
    const platform::Dictionary& dataResource() const { return dataResource_; }

    void refreshView();
    void showTopView();

    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    platform::ImageView& showImageView() const { return *showImageView_; }
    platform::View& contentView() const { return *contentView_; }
    platform::View& topMaskView() const { return *topMaskView_; }
    platform::Button& backButton() const { return *backButton_; }
    platform::Label& topTitleLabel() const { return *topTitleLabel_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  private:
    void initView();
    void keepPictureCentred();
    platform::View* viewForZooming(platform::ScrollView& scrollView) override;
    void didZoom(platform::ScrollView& scrollView) override;

    platform::Dictionary dataResource_ = platform::Dictionary::array();
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::ImageView> showImageView_;
    std::shared_ptr<platform::View> topMaskView_;
    std::shared_ptr<platform::Button> backButton_;
    std::shared_ptr<platform::Label> topTitleLabel_;
};

class Flexi_FormLayout1GalleryViewController final : public FlexiFormGallery {};
class Flexi_FormLayout2GalleryViewController final : public FlexiFormGallery {};

}  // namespace vorn::form
