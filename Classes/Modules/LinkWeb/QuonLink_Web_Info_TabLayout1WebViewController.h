// The web page of a link: the address in a web view, an activity indicator in the navigation bar while
// a page loads, and previous, next and reload buttons that follow the web view's history.
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/WebView.h"

namespace vorn {

class QuonLink_Web_Info_TabLayout1WebViewController : public VornBaseViewController,
                                                      public platform::WebViewDelegate {
  public:
    static constexpr double kButtonBottomGap = 24;

    ~QuonLink_Web_Info_TabLayout1WebViewController() override;

    void setLoadingUrl(std::string url) { loadingUrl_ = std::move(url); }
    const std::string& loadingUrl() const { return loadingUrl_; }

    // The address as it is loaded: illegal characters escaped, valid escapes kept; an address with a
    // fragment ("#") as it stands.
    static std::string escapedAddress(const std::string& url);

    void previousButtonAction() { contentWebview_->goBack(); }
    void nextButtonAction() { contentWebview_->goForward(); }
    void refreshButtonAction() { contentWebview_->reload(); }
    // The reload button shows; previous and next are enabled as the history allows.
    void refreshBottomView();

    platform::WebView& contentWebview() const { return *contentWebview_; }
    platform::ActivityIndicatorView& activityIndicator() const { return *activityIndicator_; }
    platform::Button& previousButton() const { return *previousButton_; }
    platform::Button& nextButton() const { return *nextButton_; }
    platform::Button& refreshButton() const { return *refreshButton_; }

    void didStartLoad(platform::WebView& webView) override;
    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, std::string_view error) override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  private:
    std::shared_ptr<platform::Button> makeButton(
        double x, const char* title, void (QuonLink_Web_Info_TabLayout1WebViewController::*action)());

    std::string loadingUrl_;
    std::shared_ptr<platform::WebView> contentWebview_;
    std::shared_ptr<platform::ActivityIndicatorView> activityIndicator_;
    std::shared_ptr<platform::Button> previousButton_;
    std::shared_ptr<platform::Button> nextButton_;
    std::shared_ptr<platform::Button> refreshButton_;
};

}  // namespace vorn
