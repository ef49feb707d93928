// The service's OAuth 2 login page: a web view showing the service's authorize address. The person logs
// in there; the service then sends the browser to the application's redirect address with a code or an
// error, which the page catches instead of loading and reports to its delegate. Only an address of
// exactly the redirect's scheme, host, port and path counts, and only with the "state" the page sent, so
// no other page can hand it a code.
#pragma once

#include <memory>
#include <string>

#include "Library/RShareKit/Sharer/Microblog/MicroblogService.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/WebView.h"

namespace vorn::sharekit {

class OAuthAuthorizePage;

class OAuthAuthorizePageDelegate {
  public:
    virtual ~OAuthAuthorizePageDelegate() = default;
    virtual void didRecieveAuthorizationCode(OAuthAuthorizePage& page, const std::string& code) = 0;
    // "error", "error_uri", "error_code" and "error_description" of the redirect.
    virtual void didFailWithErrorInfo(OAuthAuthorizePage& page, const platform::Dictionary& errorInfo) = 0;
    virtual void authorizeViewControllerDidCancel(OAuthAuthorizePage& page) = 0;
};

class OAuthAuthorizePage : public platform::ViewController, public platform::WebViewDelegate {
  public:
    // `authorizeAddress` without a query; `authParams` holds "redirect_uri" and "state" among the rest.
    // The delegate is not retained.
    OAuthAuthorizePage(std::string title, std::string authorizeAddress, FormFields authParams,
                       std::weak_ptr<OAuthAuthorizePageDelegate> delegate);

    const FormFields& authParams() const { return authParams_; }
    const std::string& appRedirectURI() const { return appRedirectURI_; }
    const std::string& state() const { return state_; }
    platform::WebView& webView() { return *webView_; }
    platform::ActivityIndicatorView& loadingView() { return *loadingView_; }
    bool isDismiss() const { return isDismiss_; }

    // Opens the service's authorize address with the parameters as its query.
    void load();
    void cancelButtonAction();

    void loadView() override;
    // Announced as a hand-off once loaded, as it is presented: the service's page waits for the person's
    // answer. (The sharer that presents it is laid over the window, so the page hears no appearance.)
    void viewDidLoad() override;
    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override {
        return platform::InterfaceOrientationMask::Portrait;
    }

    bool shouldStartLoad(platform::WebView& webView, std::string_view url,
                         platform::WebNavigationType type) override;
    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, std::string_view error) override;

  private:
    // The redirect's query when `url` is the redirect address, else none.
    std::optional<std::string> redirectQuery(std::string_view url) const;
    void skinNavigationBar();
    void close();

    std::string title_;
    std::string authorizeAddress_;
    FormFields authParams_;
    std::string appRedirectURI_;
    std::string state_;
    std::weak_ptr<OAuthAuthorizePageDelegate> delegate_;
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<platform::ActivityIndicatorView> loadingView_;
    bool isDismiss_ = false;
};

}  // namespace vorn::sharekit
