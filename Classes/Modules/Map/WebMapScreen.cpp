/*
 * Runs the life of a web map page: one web view is made with the screen's view and reused, while
 * the bridge, the address and the navigating item are renewed at every appearance. Subclasses plug
 * in through pagePath(), registerHandlers() and pageDidFail().
 */
#include "Classes/Modules/Map/WebMapScreen.h"

#include "Classes/Modules/Map/MapSettings.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/BarItems.h"

namespace vorn {

std::string mapPageAddress(const std::string& path) {
    return platform::escapeUrlString("http://" + platform::Bundle::mainBundle().setting(kMapPageHostSetting) +
                                     path);
}

WebMapScreen::~WebMapScreen() {
    platform::RunLoop::main().cancelPerforms(this);
    // Null when the screen is destroyed without loadView() having run.
    if (webView_) {
        webView_->setDelegate(nullptr);
    }
}

void WebMapScreen::loadView() {
    VornBaseViewController::loadView();
    webView_ = std::make_shared<platform::WebView>(view()->bounds());
    view()->addSubview(webView_);
}

void WebMapScreen::viewWillAppear(bool animated) {
    VornBaseViewController::viewWillAppear(animated);
    // The handlers are in place before the request goes out, so the page finds them as soon as its
    // script runs.
    makeBridge();
    if (webView_->superview() == nullptr) {  // taken out when the screen last went
        view()->addSubview(webView_);
    }
    const platform::Rect frame = webView_->frame();
    // Only the height changes: what remains of the view's height after the three margins.
    webView_->setFrame(
        {frame.x(), frame.y(), frame.width(),
         getViewFrameHeight() - getTopMargin() - getBottomMargin() - getSpecielBottomMargin()});
    webView_->loadRequest(mapPageAddress(pagePath()));
    rightItem_ = makeNavigatingItem();
    navigationItem().setRightBarButtonItem(std::make_shared<platform::BarButtonItem>(rightItem_.container));
    webView_->setDelegate(this);
}

void WebMapScreen::makeBridge() {
    webView_->setDelegate(this);
    // The same web view serves each appearance, so the handlers of the last one are cleared before
    // the subclass registers its own again.
    webView_->removeAllBridgeHandlers();
    webView_->setBridgeLogging(true);
    webView_->setDefaultBridgeHandler([](const std::string& data) {
        platform::logFormat("ObjC received message from JS: %@", data);
        return std::string(kDefaultAnswer);
    });
    registerHandlers(*webView_);
}

void WebMapScreen::didStartLoad(platform::WebView& /*webView*/) {
    platform::logLine("webViewDidStartLoad");
}

void WebMapScreen::didFinishLoad(platform::WebView& /*webView*/) {
    platform::logLine("webViewDidFinishLoad");
}

void WebMapScreen::didFailLoad(platform::WebView& /*webView*/, std::string_view error) {
    platform::logFormat("%@", error);
    pageDidFail();
}

}  // namespace vorn
