// The member programme's benefits: the HTML rules of the member profile on one scrolling page, as tall as
// its content, titled "会员权益" whatever the opener's title.
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/WebView.h"

namespace vorn::member {

// The member centre hands the benefits' HTML over before the screen loads.
class ShareContentReceiver {
  public:
    virtual ~ShareContentReceiver() = default;
    virtual void setShareContent(const std::string& html) = 0;
};

class VornMemberShareContentViewController : public VornBaseViewController,
                                             public ShareContentReceiver,
                                             private platform::WebViewDelegate {
  public:
    VornMemberShareContentViewController();
    ~VornMemberShareContentViewController() override;

    void setShareContent(const std::string& html) override { shareContent_ = html; }
    const std::string& shareContent() const { return shareContent_; }

    platform::ScrollView& contentScrollView() const { return *contentScrollView_; }
    platform::WebView& contentWebView() const { return *contentWebView_; }
    platform::ActivityIndicatorView& indicatorView() const { return *indicatorView_; }

    void loadView() override;
    void viewDidLoad() override;

  private:
    void initView();
    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, std::string_view error) override;

    std::string shareContent_;
    std::shared_ptr<platform::ScrollView> contentScrollView_;
    std::shared_ptr<platform::WebView> contentWebView_;
    std::shared_ptr<platform::ActivityIndicatorView> indicatorView_;
};

}  // namespace vorn::member
