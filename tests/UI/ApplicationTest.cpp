/*
 * Checks the application's state changes, its opening of addresses by scheme, the web view's
 * loading and history, and the progress overlay's timing. The application is reached through one
 * shared object, so a test sets the delegate or schemes it needs before relying on them. Delegates
 * write their calls into lists that are compared whole, which also catches a call too many or out
 * of order. Nothing is really loaded or waited for: the tests end page loads by hand and move the
 * clock with advance.
 */
#include "Platform/UI/Application.h"
#include "Platform/UI/ProgressHud.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/WebView.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn::platform {
namespace {

using ApplicationTest = testing::UiTest;

// Writes down the application's callbacks in the order they arrive. The test keeps its own shared
// pointer to it, so the events can still be read after the delegate is set.
class StateJournal final : public ApplicationDelegate {
  public:
    bool didFinishLaunching(Application&, const Dictionary&) override { return note("launched"); }
    void didBecomeActive(Application&) override { note("active"); }
    void willResignActive(Application&) override { note("resign"); }
    void didEnterBackground(Application&) override { note("background"); }
    void willEnterForeground(Application&) override { note("foreground"); }
    bool openURL(Application&, std::string_view url, std::string_view source) override {
        return note("open " + std::string(url) + " from " + std::string(source));
    }

    std::vector<std::string> events;

  private:
    // Answers true so that the two callbacks with a bool result can record and accept in one
    // statement; the others drop the result.
    bool note(std::string event) {
        events.push_back(std::move(event));
        return true;
    }
};

TEST_F(ApplicationTest, TheDelegateFollowsTheStates) {
    Application& application = Application::shared();
    auto journal = std::make_shared<StateJournal>();
    application.setDelegate(journal);
    application.launch();
    application.enterBackground();
    application.enterBackground();  // already there: nothing more
    application.becomeActive();
    EXPECT_TRUE(application.handleOpenURL("wx123://pay?ok=1", "com.example.pay"));
    // Launching gives "launched" and "active", going to the background "resign" and "background",
    // and coming back "foreground" and "active". The second enterBackground adds nothing, so six
    // state events stand before the opened address.
    EXPECT_EQ(journal->events,
              (std::vector<std::string>{"launched", "active", "resign", "background", "foreground", "active",
                                        "open wx123://pay?ok=1 from com.example.pay"}));
    EXPECT_EQ(application.state(), ApplicationState::Active);
}

TEST_F(ApplicationTest, OpensUrlsBySchemeAndKeepsTheBadge) {
    Application& application = Application::shared();
    struct Case {
        const char* url;
        bool opens;
    };
    // Asking and opening have to agree for each address. The scheme's case does not matter, a
    // known scheme opens even with nothing after it, and text without a scheme is refused.
    for (const Case& c : std::vector<Case>{{"http://example.com", true},
                                           {"HTTPS://example.com", true},
                                           {"tel:10086", true},
                                           {"baidumap://map/direction", false},
                                           {"weixin://", true},
                                           {"no scheme", false},
                                           {"", false}}) {
        EXPECT_EQ(application.canOpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(application.openURL(c.url), c.opens) << c.url;
    }
    // The same address was refused in the table above; making its scheme openable is what lets it
    // through.
    application.setOpenableSchemes({"baidumap"});
    EXPECT_TRUE(application.openURL("baidumap://map/direction"));
    EXPECT_EQ(application.openedURLs().back(), "baidumap://map/direction");
    // Installed and removed one at a time, by a scheme in any case.
    application.setSchemeOpenable("WeiXin", true);
    application.setSchemeOpenable("BaiduMap", false);
    EXPECT_TRUE(application.canOpenURL("weixin://"));
    EXPECT_FALSE(application.canOpenURL("baidumap://map/direction"));
    application.setApplicationIconBadgeNumber(3);
    EXPECT_EQ(application.applicationIconBadgeNumber(), 3);
}

TEST_F(ApplicationTest, WebViewsAskBeforeLoadingAndKeepHistory) {
    // Refuses addresses that do not begin with "http" and records the loading events, so a refused
    // request can be seen to leave no "start".
    class OnlyHttp final : public WebViewDelegate {
      public:
        bool shouldStartLoad(WebView&, std::string_view url, WebNavigationType) override {
            return url.starts_with("http");
        }
        void didStartLoad(WebView&) override { events.push_back("start"); }
        void didFinishLoad(WebView& web) override { events.push_back("finish " + web.url()); }
        void didFailLoad(WebView&, std::string_view error) override {
            events.push_back("fail " + std::string(error));
        }
        std::vector<std::string> events;
    } delegate;
    WebView web(Rect(0, 0, 320, 400));
    web.setDelegate(&delegate);

    EXPECT_FALSE(web.loadRequest("javascript:alert(1)"));
    EXPECT_TRUE(web.loadRequest("http://a.example/1"));
    // The test plays the loader: a load that was started stays open until finishLoad or failLoad
    // is called.
    web.finishLoad();
    EXPECT_TRUE(web.loadRequest("http://a.example/2", WebNavigationType::LinkClicked));
    web.failLoad("timed out");
    // The failed second page still has its place in the history, so going back leads to the first
    // page and leaves a way forward. Going back is a load of its own, which explains the last
    // "start"; nothing finishes it here.
    web.goBack();
    EXPECT_EQ(web.url(), "http://a.example/1");
    EXPECT_TRUE(web.canGoForward());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"start", "finish http://a.example/1", "start",
                                                         "fail timed out", "start"}));

    web.registerBridgeHandler("share", [](const std::string& data) { return "shared " + data; });
    EXPECT_EQ(web.callBridgeHandler("share", "title"), "shared title");
    // No handler is registered under this name, so the result tests as false, unlike an answer
    // that holds text.
    EXPECT_FALSE(web.callBridgeHandler("pay", "x"));
    web.setScriptEvaluator([](std::string_view script) { return script == "document.title" ? "Home" : ""; });
    EXPECT_EQ(web.stringByEvaluatingJavaScript("document.title"), "Home");
}

TEST_F(ApplicationTest, TheProgressOverlayShowsAndResultsGoAwayByThemselves) {
    const auto window = showInKeyWindow(std::make_shared<ViewController>());
    const auto overlay = std::make_shared<ProgressHud>(Rect(0, 0, 320, 480));
    // The test never adds the overlay to a view; showing it is enough for its text to be found in
    // the key window.
    overlay->show("Loading...");
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->mark(), ProgressHudMark::Spinner);
    EXPECT_NE(findViewByText(*window, "Loading..."), nullptr);
    overlay->dismiss();
    EXPECT_FALSE(overlay->isVisible());

    overlay->showSuccess("Saved");
    advance(ProgressHud::kResultSeconds / 2);
    overlay->showError("Failed");  // restarts the countdown
    // A whole kResultSeconds has now passed since "Saved" but half of it since "Failed", so the
    // overlay would be gone if the countdown had not restarted. The next half completes the second
    // countdown.
    advance(ProgressHud::kResultSeconds / 2);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->status(), "Failed");
    advance(ProgressHud::kResultSeconds / 2);
    EXPECT_FALSE(overlay->isVisible());
}

}  // namespace
}  // namespace vorn::platform
