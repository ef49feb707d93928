/*
 * Asks the server for the agreement text and shows it in a web view. One progress indicator spans
 * two steps, the request and the page load, so it is put up in initData and taken down by
 * whichever step ends the chain: a failed request, an unusable reply or the web view's delegate
 * calls.
 */
#include "Classes/Modules/Member/VornAgreeViewController.h"

#include "Classes/Modules/Member/MemberReplies.h"
#include "Classes/Modules/Member/MemberScreenNames.h"
#include "Classes/Screens/BackButton.h"
#include "Platform/UI/BarItems.h"

namespace vorn::member {

// The web view is shared and may outlive the screen, so its plain delegate pointer is cleared; it
// is null if the view was never loaded.
VornAgreeViewController::~VornAgreeViewController() {
    if (webView_) {
        webView_->setDelegate(nullptr);
    }
}

void VornAgreeViewController::loadView() {
    VornBaseViewController::loadView();
    webView_ = std::make_shared<platform::WebView>(view()->bounds());
    webView_->setDelegate(this);
    view()->addSubview(webView_);
}

void VornAgreeViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
    initData();
}

void VornAgreeViewController::initView() {
    navigationItem().setLeftBarButtonItem(screens::makeBackButton([this] { popController(); }).item);
    setTitle("注册协议");
    const platform::Rect frame = webView_->frame();
    webView_->setFrame({frame.x(), frame.y(), frame.width(), getViewFrameHeight() - getTopMargin()});
}

void VornAgreeViewController::initData() {
    platform::Dictionary params = platform::Dictionary::object();
    // The tab id is sent only if it is a string; otherwise the request goes out without it.
    if (const auto& tabId = platform::valueForKey(controllerInfo(), "TabId"); tabId.is_string()) {
        params["customizeTabId"] = tabId;
    }
    progressHUD()->show("加载数据中...");
    sendRequest(
        kAgreementAction, std::move(params),
        [this](const platform::Dictionary& reply) { didLoadAgreement(reply); },
        [this](const platform::HttpError& /*error*/) { progressHUD()->showError("暂无网络连接"); });
}

// Any status but 0 brings the text; the indicator stays until the page has loaded.
void VornAgreeViewController::didLoadAgreement(const platform::Dictionary& reply) {
    // The tests run left to right, so the text is loaded only from a filled reply with a non-zero
    // status. If a test fails or the load call returns false, the indicator is closed here instead
    // of being left to the delegate.
    if (!isFilledReply(reply) || replyStatus(reply) == 0 ||
        !webView_->loadHTMLString(platform::stringForKey(reply, "protocolContent"), "")) {
        progressHUD()->dismiss();
    }
}

void VornAgreeViewController::didFinishLoad(platform::WebView& /*webView*/) {
    progressHUD()->dismiss();
}

void VornAgreeViewController::didFailLoad(platform::WebView& /*webView*/, std::string_view /*error*/) {
    progressHUD()->dismiss();
}

}  // namespace vorn::member
