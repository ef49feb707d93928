// The project's QR codes (its HTML5 page, its web site, its WeChat presence), each in a bordered frame, the
// offered ones one under the other from the top. The home page of layout 15 opens it with its link reply.
#pragma once

#include <array>
#include <memory>

#include "Classes/Screens/VornBaseViewController.h"
#include "Classes/Widgets/VornImageView.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

class Home_PageQRCodeViewController : public VornBaseViewController, public LinkInfoReceiver {
  public:
    static constexpr int kFirstFrameTag = 100;
    static constexpr int kFirstPictureTag = 10;
    static constexpr double kFrameStep = 224;

    void setLinkInfo(const platform::Dictionary& links) override { linkInfo_ = links; }
    const platform::Dictionary& linkInfo() const { return linkInfo_; }

    void loadView() override;
    void viewDidLoad() override;
    void initView();
    // The scrolling area's subview with that tag, if any.
    platform::View* getView(int tag) const;

    const std::shared_ptr<platform::ScrollView>& contentScrollView() const { return contentScrollView_; }

  private:
    platform::Dictionary linkInfo_ = platform::Dictionary::object();
    std::shared_ptr<platform::ScrollView> contentScrollView_;
};

}  // namespace vorn
