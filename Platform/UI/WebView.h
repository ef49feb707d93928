// Web views: the address or HTML they load, with the delegate asked before each load and told of
// its start, end or failure. Nothing is fetched: the runtime or a test ends the load of an address
// (`finishLoad`, `failLoad`) and answers scripts through the script bridge. An HTML text has nothing to
// fetch: it is laid out for the view's width at once (its content size is the scroll view's), and its
// load ends on the next turn of the main loop; the view then shows the text of the lines it holds.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/UI/HtmlLayout.h"
#include "Platform/UI/ScrollView.h"

namespace vorn::platform {

class WebView;

enum class WebNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

class WebViewDelegate {
  public:
    virtual ~WebViewDelegate() = default;
    virtual bool shouldStartLoad(WebView& /*webView*/, std::string_view /*url*/, WebNavigationType /*type*/) {
        return true;
    }
    virtual void didStartLoad(WebView& /*webView*/) {}
    virtual void didFinishLoad(WebView& /*webView*/) {}
    virtual void didFailLoad(WebView& /*webView*/, std::string_view /*error*/) {}
};

class WebView final : public View {
  public:
    using ScriptEvaluator = std::function<std::string(std::string_view script)>;
    using BridgeHandler = std::function<std::string(const std::string& data)>;

    explicit WebView(const Rect& frame = {});
    ~WebView() override;

    std::string_view kind() const override { return "WebView"; }
    // The lines of a loaded HTML text that lie in the view; the address otherwise.
    std::string displayedText() const override;
    void layoutSubviews() override;

    void setDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }
    WebViewDelegate* delegate() const { return delegate_; }

    // Starts loading unless the delegate refuses; answers whether the load started.
    bool loadRequest(std::string url, WebNavigationType type = WebNavigationType::Other);
    bool loadHTMLString(std::string html, std::string baseUrl);
    const std::string& url() const { return url_; }
    const std::string& html() const { return html_; }
    // The HTML text as laid out; empty for an address.
    const HtmlLayout& layout() const { return layout_; }
    bool isLoading() const { return loading_; }
    void finishLoad();
    void failLoad(std::string_view error);
    void stopLoading();
    void reload();

    bool canGoBack() const { return !back_.empty(); }
    bool canGoForward() const { return !forward_.empty(); }
    void goBack();
    void goForward();

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }
    ScrollView& scrollView() { return *scrollView_; }

    // The page's scripts: the runtime installs the evaluator; without one a script answers "". With
    // scripts off (a page written by members) nothing is evaluated, every script answers "" and the
    // page's bridge calls reach no handler.
    std::string stringByEvaluatingJavaScript(std::string_view script);
    bool javaScriptEnabled() const { return javaScriptEnabled_; }
    void setJavaScriptEnabled(bool enabled) { javaScriptEnabled_ = enabled; }
    void setScriptEvaluator(ScriptEvaluator evaluator) { evaluator_ = std::move(evaluator); }
    const std::vector<std::string>& evaluatedScripts() const { return scripts_; }

    // The script bridge: native handlers the page calls by name, and a default handler for the
    // messages the page sends without a name.
    void registerBridgeHandler(std::string name, BridgeHandler handler);
    void setDefaultBridgeHandler(BridgeHandler handler) { defaultHandler_ = std::move(handler); }
    // A new bridge starts without handlers.
    void removeAllBridgeHandlers();
    // Logs every message and reply that passes the bridge.
    void setBridgeLogging(bool logs) { bridgeLogging_ = logs; }
    bool hasBridgeHandler(std::string_view name) const { return handlers_.contains(name); }
    // The page calls a handler; answers its reply, or none when no handler has that name.
    std::optional<std::string> callBridgeHandler(std::string_view name, const std::string& data);
    // The page sends a message without a name; answers the default handler's reply, or none.
    std::optional<std::string> sendBridgeMessage(const std::string& data);

  private:
    enum class Source { Address, Html };
    bool startLoad(std::string url, std::string html, Source source, WebNavigationType type,
                   bool keepHistory);
    void layOutPage();
    // Loads the last address of `from`, keeping the current one in `to`.
    void travel(std::vector<std::string>& from, std::vector<std::string>& to);

    WebViewDelegate* delegate_ = nullptr;
    std::string url_;
    std::string html_;
    Source source_ = Source::Address;
    HtmlLayout layout_;
    bool loading_ = false;
    bool scalesPageToFit_ = false;
    std::vector<std::string> back_;
    std::vector<std::string> forward_;
    std::shared_ptr<ScrollView> scrollView_;
    ScriptEvaluator evaluator_;
    std::vector<std::string> scripts_;
    std::map<std::string, BridgeHandler, std::less<>> handlers_;
    BridgeHandler defaultHandler_;
    bool bridgeLogging_ = false;
    bool javaScriptEnabled_ = true;
};

}  // namespace vorn::platform
