// The page of a form's intro row: the row's HTML text in a web view on a rounded panel, titled with the
// row's text. The web view grows to its content, so only the page scrolls; a short text fills the visible
// area, a long one keeps the same margin below the panel as above it. Scripts stay off: the text comes
// from the server.
#pragma once

#include <memory>

#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/WebView.h"

namespace vorn::form {

class FlexiFormIntroPage : public VornBaseViewController,
                           public DataInfoReceiver,
                           private platform::WebViewDelegate {
  public:
    ~FlexiFormIntroPage() override;

    void setDataInfo(const platform::Dictionary& record) override { dataInfo_ = record; }
    const platform::Dictionary& dataInfo() const { return dataInfo_; }

    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    platform::View& containerView() const { return *containerView_; }
    platform::WebView& detailDescriptionWebView() const { return *detailDescriptionWebView_; }

    void loadView() override;
    void viewDidLoad() override;

  private:
    void initView();
    void initData();
    void fitToContent();
    void dismissIndicatorLater();

    void didStartLoad(platform::WebView& webView) override;
    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, std::string_view error) override;

    platform::Dictionary dataInfo_ = platform::Dictionary::object();
    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::View> containerView_;
    std::shared_ptr<platform::WebView> detailDescriptionWebView_;
};

class Flexi_FormLayout1DetailViewController final : public FlexiFormIntroPage {};
class Flexi_FormLayout2DetailViewController final : public FlexiFormIntroPage {};

}  // namespace vorn::form
