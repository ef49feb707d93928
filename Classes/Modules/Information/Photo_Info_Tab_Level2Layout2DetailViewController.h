// An article of the information module's second form: its title, a separator and its HTML body in
// one scrolling area, with a share button in the navigation bar once the article is shown. The last good
// article is kept in the response cache for offline display; links in the body open outside.
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/WebView.h"

namespace vorn::information {

class Photo_Info_Tab_Level2Layout2DetailViewController : public VornBaseViewController,
                                                         public DataInfoReceiver,
                                                         private platform::WebViewDelegate {
  public:
    ~Photo_Info_Tab_Level2Layout2DetailViewController() override;

    void setDataInfo(const platform::Dictionary& article) override { dataInfo_ = article; }
    const platform::Dictionary& dataInfo() const { return dataInfo_; }
    // The article shown (the server's or the stored one); null before one is shown.
    const platform::Dictionary& detailDataInfo() const { return detailDataInfo_; }
    const platform::ImagePtr& shareImage() const { return shareImage_; }

    void initView();
    void initViewByDataInfo(const platform::Dictionary& article);
    // Does nothing before an article is shown.
    void shareButtonAction();
    // The title and body made plain, closed by the "SHARE_APP_STRING3" invitation, fitted to 140 units
    // (110 with the share picture).
    std::string shareText() const;

    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    platform::Label& briefDescriptionLabel() const { return *briefDescriptionLabel_; }
    platform::View& lineLabel() const { return *lineLabel_; }
    platform::WebView& detailDescriptionWebView() const { return *detailDescriptionWebView_; }
    // None before an article is shown.
    const std::shared_ptr<platform::Button>& shareButton() const { return shareButton_; }

    void loadView() override;
    void viewDidLoad() override;

  private:
    void showArticle(const platform::Dictionary& article);
    void showNothing();
    std::string cacheKey() const;

    bool shouldStartLoad(platform::WebView& webView, std::string_view url,
                         platform::WebNavigationType type) override;
    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, std::string_view error) override;

    platform::Dictionary dataInfo_;
    platform::Dictionary detailDataInfo_;
    platform::ImagePtr shareImage_;
    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::Label> briefDescriptionLabel_;
    std::shared_ptr<platform::View> lineLabel_;
    std::shared_ptr<platform::WebView> detailDescriptionWebView_;
    std::shared_ptr<platform::Button> shareButton_;
};

}  // namespace vorn::information
