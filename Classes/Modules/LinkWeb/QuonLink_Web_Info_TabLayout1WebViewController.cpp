/*
 * Shows one web address with three buttons floating over it. loadView builds the views, and
 * viewDidLoad sizes the page, moves the buttons to its bottom and starts the load, so the address
 * must be set before the view loads. From then on the web view's delegate calls drive the
 * indicator and the buttons. Appearing and disappearing post opposite bottom bar notices, so the
 * two must stay paired.
 */
#include "Classes/Modules/LinkWeb/QuonLink_Web_Info_TabLayout1WebViewController.h"

#include "Classes/Screens/BottomBarNotice.h"
#include "Classes/Screens/WebLinks.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/BarItems.h"
#include "Platform/UI/ProgressHud.h"

namespace vorn {
namespace {

// The page's own layout: three round buttons floating over the bottom of the page.
constexpr double kButtonSize = 40;
// These are left edges. With buttons 40 wide, previous covers 20 to 60, next 80 to 120 and reload
// 260 to 300.
constexpr double kPreviousX = 20;
constexpr double kNextX = 80;
constexpr double kRefreshX = 260;

}  // namespace

QuonLink_Web_Info_TabLayout1WebViewController::~QuonLink_Web_Info_TabLayout1WebViewController() {
    // The view tree shares the web view and may keep it longer than this screen lives, so the
    // delegate is cleared. The pointer is null if loadView never ran.
    if (contentWebview_) {
        contentWebview_->setDelegate(nullptr);
    }
}

std::string QuonLink_Web_Info_TabLayout1WebViewController::escapedAddress(const std::string& url) {
    return platform::contains(url, "#") ? url : screens::escapeWebAddress(url);
}

void QuonLink_Web_Info_TabLayout1WebViewController::loadView() {
    VornBaseViewController::loadView();
    contentWebview_ = std::make_shared<platform::WebView>(view()->bounds());
    contentWebview_->setDelegate(this);
    view()->addSubview(contentWebview_);
    activityIndicator_ =
        std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::White);
    // Stopping the indicator is enough to hide it, so it can stay in the navigation bar between
    // loads.
    activityIndicator_->setHidesWhenStopped(true);
    // The buttons are added after the web view so that they lie on top of it; added before, they
    // would be covered.
    previousButton_ =
        makeButton(kPreviousX, "◀", &QuonLink_Web_Info_TabLayout1WebViewController::previousButtonAction);
    nextButton_ = makeButton(kNextX, "▶", &QuonLink_Web_Info_TabLayout1WebViewController::nextButtonAction);
    refreshButton_ =
        makeButton(kRefreshX, "↻", &QuonLink_Web_Info_TabLayout1WebViewController::refreshButtonAction);
}

std::shared_ptr<platform::Button> QuonLink_Web_Info_TabLayout1WebViewController::makeButton(
    double x, const char* title, void (QuonLink_Web_Info_TabLayout1WebViewController::*action)()) {
    // The y of 0 is provisional: viewDidLoad moves the button once the page height is known. A
    // radius of half the size, 20 of 40, makes it round.
    auto button = std::make_shared<platform::Button>(platform::Rect{x, 0, kButtonSize, kButtonSize});
    button->setTitle(title);
    button->setCornerRadius(kButtonSize / 2);
    button->setBackgroundColor(platform::Color::black().withAlpha(0.5));
    button->addTarget(this, platform::ControlEvent::TouchUpInside,
                      [this, action](platform::Control& /*sender*/) { (this->*action)(); });
    view()->addSubview(button);
    return button;
}

void QuonLink_Web_Info_TabLayout1WebViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    // There is nothing to reload yet; refreshBottomView shows the button when the first load ends,
    // well or badly.
    refreshButton_->setHidden(true);
    // The page gets what the margins leave: a frame height of 568 with a top margin of 64 and
    // bottom margins of 49 and 0 gives 455.
    const double height =
        getViewFrameHeight() - getTopMargin() - (getBottomMargin() + getSpecielBottomMargin());
    platform::Rect web = contentWebview_->frame();
    web.size.height = height;
    contentWebview_->setFrame(web);
    noDataView()->setTextColor(platform::Color::white(1.0 / 3.0));
    navigationItem().setRightBarButtonItem(std::make_shared<platform::BarButtonItem>(activityIndicator_));
    for (const std::shared_ptr<platform::Button>& button : {previousButton_, nextButton_, refreshButton_}) {
        platform::Rect frame = button->frame();
        // The gap is measured from the bottom of the page, not of the screen: a page height of 455
        // puts the button at 455 - 40 - 24 = 391.
        frame.origin.y = height - frame.height() - kButtonBottomGap;
        button->setFrame(frame);
    }
    // Loading comes last, so that the delegate calls find the indicator and the buttons in place.
    contentWebview_->loadRequest(escapedAddress(loadingUrl_));
}

void QuonLink_Web_Info_TabLayout1WebViewController::viewWillAppear(bool animated) {
    VornBaseViewController::viewWillAppear(animated);
    screens::postHideBottomBar(true);
}

void QuonLink_Web_Info_TabLayout1WebViewController::viewWillDisappear(bool animated) {
    VornBaseViewController::viewWillDisappear(animated);
    // The progress display is shared between screens, so one still showing would otherwise stay up
    // over the next screen.
    platform::ProgressHud::shared()->dismiss();
    screens::postHideBottomBar(false);
}

void QuonLink_Web_Info_TabLayout1WebViewController::didStartLoad(platform::WebView& /*webView*/) {
    activityIndicator_->startAnimating();
    refreshButton_->setHidden(true);
}

void QuonLink_Web_Info_TabLayout1WebViewController::didFinishLoad(platform::WebView& /*webView*/) {
    activityIndicator_->stopAnimating();
    platform::ProgressHud::shared()->dismiss();
    refreshBottomView();
}

void QuonLink_Web_Info_TabLayout1WebViewController::didFailLoad(platform::WebView& /*webView*/,
                                                                std::string_view /*error*/) {
    activityIndicator_->stopAnimating();
    // After a failure the reload button comes back as well, which lets the member try again.
    refreshBottomView();
}

void QuonLink_Web_Info_TabLayout1WebViewController::refreshBottomView() {
    refreshButton_->setHidden(false);
    // The history changes with each link followed inside the page, so both states are read again
    // whenever a load ends.
    previousButton_->setEnabled(contentWebview_->canGoBack());
    nextButton_->setEnabled(contentWebview_->canGoForward());
}

}  // namespace vorn
