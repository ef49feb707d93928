/*
 * Shows one web page and reflects its loading in a navigation bar indicator. The address must be
 * set before the view loads, because viewDidLoad reads it once and starts the request. loadView
 * creates the web view and indicator that viewDidLoad then arranges, and the web view's callbacks
 * start and stop the indicator.
 */
#include "Classes/Modules/Map/VornBMMapVoiceNavigationViewController.h"

#include "Classes/Screens/BottomBarNotice.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BarItems.h"

namespace vorn {

VornBMMapVoiceNavigationViewController::~VornBMMapVoiceNavigationViewController() {
    // The web view exists only once loadView has run. It is shared and may outlive this
    // controller, so its plain delegate pointer is cleared.
    if (webView_) {
        webView_->setDelegate(nullptr);
    }
}

void VornBMMapVoiceNavigationViewController::loadView() {
    VornBaseViewController::loadView();
    webView_ = std::make_shared<platform::WebView>(view()->bounds());
    view()->addSubview(webView_);
    indicator_ = std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::White);
    indicator_->setFrame({0, 0, 20, 20});
    indicator_->setHidesWhenStopped(true);
}

void VornBMMapVoiceNavigationViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    const platform::Rect frame = webView_->frame();
    // Only the height changes, to what the margins leave: a view height of 568 with margins of 20,
    // 44 and 0 gives 504.
    webView_->setFrame(
        {frame.x(), frame.y(), frame.width(),
         getViewFrameHeight() - getTopMargin() - getBottomMargin() - getSpecielBottomMargin()});
    noDataView()->setTextColor(platform::Color::white(1.0 / 3));
    navigationItem().setRightBarButtonItem(std::make_shared<platform::BarButtonItem>(indicator_));
    // Set before the request below, so that the start of the load already reaches didStartLoad.
    webView_->setDelegate(this);
    const std::string scheme = platform::urlScheme(loadingUrl_);
    // Any other scheme, or an address without one, is logged and leaves the web view without a
    // page; the title is still set.
    if (scheme == "http" || scheme == "https") {
        webView_->loadRequest(loadingUrl_);
    } else {
        platform::logFormat("voice navigation: not a web address: %@", loadingUrl_);
    }
    setTitle("语音导航");
}

void VornBMMapVoiceNavigationViewController::viewWillAppear(bool animated) {
    VornBaseViewController::viewWillAppear(animated);
    screens::postHideBottomBar(true);
}

void VornBMMapVoiceNavigationViewController::viewWillDisappear(bool animated) {
    VornBaseViewController::viewWillDisappear(animated);
    // The page may be left before it has finished loading, in which case didFinishLoad has not
    // dismissed the progress display.
    progressHUD()->dismiss();
    // Pairs with the notice in viewWillAppear; without it the bottom bars would stay hidden after
    // leaving.
    screens::postHideBottomBar(false);
}

void VornBMMapVoiceNavigationViewController::didStartLoad(platform::WebView& /*webView*/) {
    indicator_->startAnimating();
}

void VornBMMapVoiceNavigationViewController::didFinishLoad(platform::WebView& /*webView*/) {
    indicator_->stopAnimating();
    progressHUD()->dismiss();
}

void VornBMMapVoiceNavigationViewController::didFailLoad(platform::WebView& /*webView*/,
                                                         std::string_view error) {
    platform::logFormat("%@", error);
    indicator_->stopAnimating();
}

}  // namespace vorn
