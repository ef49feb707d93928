#include "Classes/Modules/Home/ShowAdvertiseContentViewController.h"

#include "Classes/Screens/BottomBarNotice.h"

namespace vorn {
namespace {

void announceFullHeight(bool shown) {
    screens::postHideBottomBar(shown);
}

}  // namespace

void ShowAdvertiseContentViewController::loadView() {
    VornBaseViewController::loadView();
    contentWebView_ = std::make_shared<platform::WebView>(view()->bounds());
    view()->addSubview(contentWebView_);
}

// The text has no base address: its relative links and pictures do not resolve.
void ShowAdvertiseContentViewController::viewWillAppear(bool animated) {
    VornBaseViewController::viewWillAppear(animated);
    contentWebView_->loadHTMLString(advertiseContent_, "");
    announceFullHeight(true);
}

void ShowAdvertiseContentViewController::viewWillDisappear(bool animated) {
    VornBaseViewController::viewWillDisappear(animated);
    announceFullHeight(false);
}

}  // namespace vorn
