// Voice navigation: any web page given by address, with a busy indicator in the navigation bar while
// it loads. The home pages' bottom bars are hidden while it shows.
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/WebView.h"

namespace vorn {

class VornBMMapVoiceNavigationViewController final : public VornBaseViewController,
                                                     public platform::WebViewDelegate {
  public:
    ~VornBMMapVoiceNavigationViewController() override;

    // Only web addresses (http and https) are loaded.
    void setLoadingUrl(std::string url) { loadingUrl_ = std::move(url); }

    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& indicator() const { return indicator_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void didStartLoad(platform::WebView& webView) override;
    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, std::string_view error) override;

  private:
    std::string loadingUrl_;
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<platform::ActivityIndicatorView> indicator_;
};

}  // namespace vorn
