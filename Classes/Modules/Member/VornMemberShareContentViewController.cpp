/*
 * Shows a piece of HTML in a web view inside an outer scroll view, with an activity indicator
 * until the load ends. The HTML must be set before viewDidLoad, because initView reads it once and
 * starts the load. didFinishLoad then fits the scrollable area to the page, and the indicator is
 * hidden on every way out: blank content, a finished load or a failed one.
 */
#include "Classes/Modules/Member/VornMemberShareContentViewController.h"

#include "Classes/Screens/DescriptionWebView.h"
#include "Classes/Screens/FrameEdits.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::member {
namespace {

const platform::Rect kWebFrame{0, 0, 320, 100};
const platform::Rect kIndicatorFrame{150, 0, 20, 20};

}  // namespace

VornMemberShareContentViewController::VornMemberShareContentViewController() {
    setTitle("会员权益");
}

VornMemberShareContentViewController::~VornMemberShareContentViewController() {
    // The web view exists only after loadView; its pointer to this screen must not outlast the
    // screen.
    if (contentWebView_) {
        contentWebView_->setDelegate(nullptr);
    }
}

void VornMemberShareContentViewController::loadView() {
    VornBaseViewController::loadView();
    contentScrollView_ = std::make_shared<platform::ScrollView>(view()->bounds());
    contentWebView_ = std::make_shared<platform::WebView>(kWebFrame);
    contentWebView_->setDelegate(this);
    indicatorView_ =
        std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::Gray);
    indicatorView_->setFrame(kIndicatorFrame);
    indicatorView_->startAnimating();
    contentScrollView_->addSubview(contentWebView_);
    contentScrollView_->addSubview(indicatorView_);
    view()->addSubview(contentScrollView_);
}

void VornMemberShareContentViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

void VornMemberShareContentViewController::initView() {
    screens::setHeight(*contentScrollView_, getViewFrameHeight() - getTopMargin() - getBottomMargin() + 20);
    const platform::Rect web = contentWebView_->frame();
    const platform::Rect indicator = indicatorView_->frame();
    // Centres the indicator vertically on the web view's starting frame: (100 - 20) / 2 puts it at
    // y 40.
    indicatorView_->setFrame({indicator.x(), web.y() + (web.height() - indicator.height()) / 2,
                              indicator.width(), indicator.height()});
    // With nothing to load, no load callback would come to hide the indicator, so it is hidden
    // here.
    if (platform::isBlank(shareContent_)) {
        indicatorView_->setHidden(true);
        return;
    }
    contentWebView_->loadHTMLString(shareContent_, "");
}

// The page is as tall as its content, and the outer page scrolls it as one.
void VornMemberShareContentViewController::didFinishLoad(platform::WebView& webView) {
    // Has to come before the content size is set, since that is computed from the web view's frame
    // as it stands after this call.
    screens::showLoadedDescription(webView);
    indicatorView_->setHidden(true);
    contentScrollView_->setContentSize(
        {contentScrollView_->frame().width(), webView.frame().y() + webView.frame().height()});
}

void VornMemberShareContentViewController::didFailLoad(platform::WebView& /*webView*/,
                                                       std::string_view /*error*/) {
    indicatorView_->setHidden(true);
}

}  // namespace vorn::member
