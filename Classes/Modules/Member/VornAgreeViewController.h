// The registration agreement: a web page filled with the HTML text the server keeps for the member tab.
#pragma once

#include <memory>

#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/WebView.h"

namespace vorn::member {

class VornAgreeViewController : public VornBaseViewController, private platform::WebViewDelegate {
  public:
    VornAgreeViewController() = default;
    ~VornAgreeViewController() override;

    platform::WebView& mWebView() const { return *webView_; }

    void loadView() override;
    void viewDidLoad() override;

  private:
    void initView();
    void initData();
    void didLoadAgreement(const platform::Dictionary& reply);

    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, std::string_view error) override;

    std::shared_ptr<platform::WebView> webView_;
};

}  // namespace vorn::member
