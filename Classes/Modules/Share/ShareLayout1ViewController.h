// The share module's page: the project's share picture with its text as caption and a strip of buttons,
// one per configured share service (tag 100 + position) and one that signs out of every service (105).
// The share content comes from the server (kept in the response cache for when it cannot be reached);
// a button shares through the share dispatcher.
#pragma once

#include <memory>
#include <vector>

#include "Classes/Screens/VornBaseViewController.h"
#include "Classes/Widgets/VornImageView.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

class ShareLayout1ViewController : public VornBaseViewController {
  public:
    static constexpr const char* kAction = "tabs_getShareDetailbyCustomizetabId.action";
    static constexpr int kFirstServiceTag = 100;
    static constexpr int kLogoutTag = 105;
    static constexpr int kServiceButtons = 5;

    void loadView() override;
    void viewDidLoad() override;

    void initView();
    void configureShareImage();
    void initShareButton();
    void shareButtonAction(const platform::Button& sender);

    const platform::Dictionary& dataInfo() const { return dataInfo_; }
    const platform::ImagePtr& shareImage() const { return shareImage_; }
    const std::shared_ptr<platform::ScrollView>& contentScrollView() const { return contentScrollView_; }
    const std::shared_ptr<VornImageView>& shareImageView() const { return shareImageView_; }
    const std::shared_ptr<platform::Label>& shareLabel() const { return shareLabel_; }
    const std::shared_ptr<platform::View>& bottomView() const { return bottomView_; }
    // The strip's button with that tag; none for another tag.
    platform::Button* button(int tag) const;

  private:
    void layOut();
    void showPicture(const platform::ImagePtr& picture);

    std::shared_ptr<platform::ScrollView> contentScrollView_;
    std::shared_ptr<VornImageView> shareImageView_;
    std::shared_ptr<platform::Label> shareLabel_;
    std::shared_ptr<platform::View> bottomView_;
    std::vector<std::shared_ptr<platform::Button>> buttons_;
    platform::Dictionary dataInfo_;
    platform::ImagePtr shareImage_;
};

}  // namespace vorn
