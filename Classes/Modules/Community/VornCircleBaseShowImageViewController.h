// One circle picture full screen, without the navigation bar: pinch zoom that keeps a small picture
// centred, and a top bar (back button and title) that a tap shows or hides. The picture comes from the
// picture cache when it is there, else from the network, after which the cache holds it.
#pragma once

#include <memory>

#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

namespace vorn::community {

class VornCircleBaseShowImageViewController : public VornBaseViewController,
                                              public DataResourceReceiver,
                                              private platform::ScrollViewDelegate {
  public:
    static constexpr double kMaximumZoom = 3;
    static constexpr double kTopBarSeconds = 0.2;

    ~VornCircleBaseShowImageViewController() override;

    // Entries with "pictureURL" and optionally "title"; the first is shown.
    void setDataResource(const platform::Dictionary& pictures) override { dataResource_ = pictures; }
    const platform::Dictionary& dataResource() const { return dataResource_; }

    void refreshView();
    void fitImage(const platform::ImagePtr& picture);
    void showTopView();

    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    platform::ImageView& showImageView() const { return *showImageView_; }
    platform::View& contentView() const { return *contentView_; }
    platform::View& topMaskView() const { return *topMaskView_; }
    platform::Label& topTitleLabel() const { return *topTitleLabel_; }
    platform::Button& backButton() const { return *backButton_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  private:
    void initView();
    void didLoadPicture(const std::string& address, const platform::ImagePtr& picture);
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

}  // namespace vorn::community
