#include "Classes/Modules/FlexiForm/FlexiFormIntroPage.h"

#include "Classes/Screens/ScreenAlerts.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Animation.h"

namespace vorn::form {
namespace {

constexpr double kMargin = 10;
constexpr double kIndicatorDelay = 1;

}  // namespace

FlexiFormIntroPage::~FlexiFormIntroPage() {
    if (detailDescriptionWebView_) {
        detailDescriptionWebView_->setDelegate(nullptr);
    }
    platform::RunLoop::main().cancelPerforms(this);
}

void FlexiFormIntroPage::dismissIndicatorLater() {
    platform::RunLoop::main().performAfter(this, "dismissIndicator", platform::Duration(kIndicatorDelay),
                                           [this] { progressHUD()->dismiss(); });
}

void FlexiFormIntroPage::loadView() {
    VornBaseViewController::loadView();
    const platform::Rect bounds = view()->bounds();
    containerScrollView_ = std::make_shared<platform::ScrollView>(bounds);
    containerView_ =
        std::make_shared<platform::View>(platform::Rect{kMargin, kMargin, bounds.width() - 2 * kMargin, 0});
    containerView_->setBackgroundColor(platform::Color::white());
    containerView_->setClipsToBounds(true);
    detailDescriptionWebView_ =
        std::make_shared<platform::WebView>(platform::Rect{0, 0, bounds.width() - 2 * kMargin, 0});
    detailDescriptionWebView_->setJavaScriptEnabled(false);
    detailDescriptionWebView_->setAlpha(0);
    containerView_->addSubview(detailDescriptionWebView_);
    containerScrollView_->addSubview(containerView_);
    view()->addSubview(containerScrollView_);
}

void FlexiFormIntroPage::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
    initData();
}

void FlexiFormIntroPage::initView() {
    const platform::Rect scroll = containerScrollView_->frame();
    const double height = getViewFrameHeight() - getTopMargin() - getBottomMargin();
    containerScrollView_->setFrame({0, 0, scroll.width(), height});
    const platform::Rect panel = containerView_->frame();
    containerView_->setFrame({panel.x(), panel.y(), panel.width(), height - 2 * kMargin});
    const platform::Rect web = detailDescriptionWebView_->frame();
    detailDescriptionWebView_->setFrame({web.x(), web.y(), web.width(), height - 2 * kMargin});
    containerView_->setCornerRadius(3);
    setTitle(platform::stringForKey(dataInfo_, "inputLabel"));
    detailDescriptionWebView_->setDelegate(this);
}

void FlexiFormIntroPage::initData() {
    const platform::Dictionary& description = platform::valueForKey(dataInfo_, "formDesc");
    if (description.is_string()) {
        detailDescriptionWebView_->loadHTMLString(description.get<std::string>(), "");
    }
}

void FlexiFormIntroPage::didStartLoad(platform::WebView& /*webView*/) {
    progressHUD()->show(screens::languageText("LOADING_STRING"));
}

void FlexiFormIntroPage::didFinishLoad(platform::WebView& webView) {
    platform::Animation::animate(platform::Duration(0.3), [&webView] { webView.setAlpha(1); });
    fitToContent();
    dismissIndicatorLater();
}

void FlexiFormIntroPage::didFailLoad(platform::WebView& /*webView*/, std::string_view /*error*/) {
    dismissIndicatorLater();
}

// The web view takes its content's height, never less than the visible area less the margins; the panel
// follows it, and a panel taller than the visible area makes the page scroll with the margin repeated below.
void FlexiFormIntroPage::fitToContent() {
    platform::WebView& web = *detailDescriptionWebView_;
    web.scrollView().setBounces(false);
    const double visible = containerScrollView_->frame().height() - 2 * kMargin;
    const double height = std::max(web.scrollView().contentSize().height, visible);
    const platform::Rect frame = web.frame();
    web.setFrame({frame.x(), frame.y(), frame.width(), height});
    const platform::Rect panel = containerView_->frame();
    containerView_->setFrame({panel.x(), panel.y(), panel.width(), height});
    if (height > visible) {
        containerScrollView_->setContentSize({containerScrollView_->frame().width(), 2 * panel.y() + height});
    }
}

}  // namespace vorn::form
