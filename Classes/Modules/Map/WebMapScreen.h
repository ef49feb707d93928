// What the two web map pages share: the web view of their interface file, sized to the content area
// below the bars, the (transparent) navigating item on the right, a new script bridge at every
// appearance, and the page address on the map-page host.
#pragma once

#include <memory>
#include <string>

#include "Classes/Modules/Map/NavigatingItem.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/WebView.h"

namespace vorn {

class WebMapScreen : public VornBaseViewController, public platform::WebViewDelegate {
  public:
    // The acknowledgement of messages the page sends without a handler name.
    static constexpr const char* kDefaultAnswer = "Response for message from ObjC";

    ~WebMapScreen() override;

    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    const NavigatingItem& rightItem() const { return rightItem_; }

    void loadView() override;
    void viewWillAppear(bool animated) override;

    void didStartLoad(platform::WebView& webView) override;
    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, std::string_view error) override;

  protected:
    // The page to load: a path and query on the map-page host.
    virtual std::string pagePath() const = 0;
    // The page's named handlers, on the bridge made at this appearance.
    virtual void registerHandlers(platform::WebView& webView) = 0;
    // A failed load: only logged unless a page says more.
    virtual void pageDidFail() {}

    NavigatingItem rightItem_;

  private:
    void makeBridge();

    std::shared_ptr<platform::WebView> webView_;
};

// "http://" + the map-page host + the path, percent-escaped as a whole address.
std::string mapPageAddress(const std::string& path);

}  // namespace vorn
