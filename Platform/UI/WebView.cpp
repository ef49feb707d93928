/*
 * Keeps the state of a page load, its history and its script bridge, without fetching anything.
 * Requests, HTML texts, reloads and history moves all pass through startLoad, which asks the
 * delegate, replaces the page and marks it as loading. An HTML load is then ended by a callback
 * queued on the main run loop, an address load by whoever calls finishLoad or failLoad. Scripts
 * and bridge calls are handed to installed functions, provided scripts are enabled.
 */
#include "Platform/UI/WebView.h"

#include <cmath>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn::platform {

namespace {
// Names the queued end of an HTML load, so that it can be cancelled without touching other
// callbacks of the view.
constexpr const char* kFinishHtml = "finishHtml";
}

WebView::WebView(const Rect& frame) : View(frame), scrollView_(std::make_shared<ScrollView>(bounds())) {
    addSubview(scrollView_);
}

WebView::~WebView() {
    // The queued callback captures `this`, so it must not outlive the view.
    RunLoop::main().cancelPerforms(this);
}

bool WebView::startLoad(std::string url, std::string html, Source source, WebNavigationType type,
                        bool keepHistory) {
    // Asked before anything changes: a refusal leaves the current page, its pending end and the
    // history as they were.
    if (delegate_ != nullptr && !delegate_->shouldStartLoad(*this, url, type)) {
        return false;
    }
    if (keepHistory && !url_.empty()) {
        back_.push_back(url_);
        forward_.clear();
    }
    // Drops the end queued for the previous HTML text, which would otherwise end the new load
    // early.
    RunLoop::main().cancelPerforms(this, kFinishHtml);
    url_ = std::move(url);
    html_ = std::move(html);
    source_ = source;
    layOutPage();
    loading_ = true;
    if (delegate_ != nullptr) {
        delegate_->didStartLoad(*this);
    }
    // `loading_` is tested again because the delegate may have called stopLoading from
    // didStartLoad.
    if (source_ == Source::Html && loading_) {
        RunLoop::main().performAfter(this, kFinishHtml, Duration(0), [this] { finishLoad(); });
    }
    return true;
}

bool WebView::loadRequest(std::string url, WebNavigationType type) {
    return startLoad(std::move(url), {}, Source::Address, type, true);
}

bool WebView::loadHTMLString(std::string html, std::string baseUrl) {
    return startLoad(std::move(baseUrl), std::move(html), Source::Html, WebNavigationType::Other, false);
}

void WebView::layOutPage() {
    if (source_ != Source::Html) {
        layout_ = {};
        return;
    }
    layout_ = HtmlLayout(html_, bounds().width());
    scrollView_->setContentSize(layout_.contentSize());
}

void WebView::layoutSubviews() {
    scrollView_->setFrame(Rect({0, 0}, bounds().size));
    // A new width wraps the lines anew.
    if (source_ == Source::Html && std::floor(bounds().width()) != layout_.width()) {
        layOutPage();
    }
}

std::string WebView::displayedText() const {
    if (source_ != Source::Html) {
        return url_;
    }
    if (loading_) {
        return {};
    }
    // With the offset at 100 and a height of 480, the text between 100 and 580 is shown.
    const double top = scrollView_->contentOffset().y;
    return layout_.textBetween(top, top + bounds().height());
}

void WebView::stopLoading() {
    // The delegate hears nothing of a stop, and a later finishLoad or failLoad returns early.
    RunLoop::main().cancelPerforms(this, kFinishHtml);
    loading_ = false;
}

void WebView::finishLoad() {
    if (!loading_) {
        return;
    }
    // Cleared before the delegate is told, so that a new load it starts from the callback stays
    // marked as loading.
    loading_ = false;
    if (delegate_ != nullptr) {
        delegate_->didFinishLoad(*this);
    }
}

void WebView::failLoad(std::string_view error) {
    if (!loading_) {
        return;
    }
    loading_ = false;
    if (delegate_ != nullptr) {
        delegate_->didFailLoad(*this, error);
    }
}

void WebView::reload() {
    startLoad(url_, html_, source_, WebNavigationType::Reload, false);
}

void WebView::goBack() {
    travel(back_, forward_);
}

void WebView::goForward() {
    travel(forward_, back_);
}

void WebView::travel(std::vector<std::string>& from, std::vector<std::string>& to) {
    if (from.empty()) {
        return;
    }
    // Copied first, since startLoad overwrites `url_`. With A and B behind and C shown, going back
    // loads B, leaves A behind and puts C ahead; if the delegate refuses, both lists stay as they
    // are.
    const std::string current = url_;
    if (startLoad(from.back(), {}, Source::Address, WebNavigationType::BackForward, false)) {
        from.pop_back();
        to.push_back(current);
    }
}

std::string WebView::stringByEvaluatingJavaScript(std::string_view script) {
    if (!javaScriptEnabled_) {
        logFormat("web view: scripts are off, not run: %@", script);
        return {};
    }
    // Recorded even when no evaluator is installed; scripts refused above are not.
    scripts_.emplace_back(script);
    return evaluator_ ? evaluator_(script) : std::string();
}

void WebView::registerBridgeHandler(std::string name, BridgeHandler handler) {
    handlers_[std::move(name)] = std::move(handler);
}

void WebView::removeAllBridgeHandlers() {
    handlers_.clear();
    defaultHandler_ = nullptr;
}

std::optional<std::string> WebView::callBridgeHandler(std::string_view name, const std::string& data) {
    if (bridgeLogging_) {
        logFormat("bridge: %@ called with %@", name, data);
    }
    const auto found = handlers_.find(name);
    // A handler registered as an empty function counts as missing. No value means nobody answered,
    // which differs from an empty reply.
    if (!javaScriptEnabled_ || found == handlers_.end() || !found->second) {
        return std::nullopt;
    }
    return found->second(data);
}

std::optional<std::string> WebView::sendBridgeMessage(const std::string& data) {
    if (bridgeLogging_) {
        logFormat("bridge: message %@", data);
    }
    if (!javaScriptEnabled_ || !defaultHandler_) {
        return std::nullopt;
    }
    return defaultHandler_(data);
}

}  // namespace vorn::platform
