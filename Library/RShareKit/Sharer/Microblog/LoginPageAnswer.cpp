/*
 * Finds the login page on display and answers it by a direct request instead of a press on the
 * page. `visibleLoginPage` supplies the page, and `answerLoginPage` sends the decision, then loads
 * the redirect it receives into the page's own web view. The page thus goes on as if its form had
 * been submitted.
 */
#include "Library/RShareKit/Sharer/Microblog/LoginPageAnswer.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/Window.h"

namespace vorn::sharekit {
namespace {

constexpr long kFirstRedirect = 300;
constexpr long kLastRedirect = 399;

}  // namespace

std::shared_ptr<OAuthAuthorizePage> visibleLoginPage() {
    const std::shared_ptr<platform::Window>& window = platform::Application::shared().keyWindow();
    if (!window) {
        return nullptr;
    }
    // The last web view in the window that a login page drives: the one presented last.
    std::shared_ptr<OAuthAuthorizePage> found;
    for (platform::View* view : platform::findViewsByKind(*window, "WebView")) {
        auto* webView = dynamic_cast<platform::WebView*>(view);
        // Web views with no delegate, or with one that is no login page, give null and are passed
        // over.
        if (auto* page = webView ? dynamic_cast<OAuthAuthorizePage*>(webView->delegate()) : nullptr) {
            found = std::static_pointer_cast<OAuthAuthorizePage>(page->shared_from_this());
        }
    }
    return found;
}

void answerLoginPage(const std::shared_ptr<OAuthAuthorizePage>& page, LoginDecision decision,
                     platform::TransferClient& transfers, std::function<void(bool redirected)> done) {
    platform::TransferRequest request;
    request.url =
        page->webView().url() + "&decision=" + (decision == LoginDecision::Allow ? "allow" : "deny");
    // The redirect has to come back as a result so that its location can be loaded in the web view
    // below.
    request.followRedirects = false;
    // The page may close during the transfer, so the callback holds it weakly.
    std::weak_ptr<OAuthAuthorizePage> weakPage = page;
    transfers.start(
        std::move(request), {.finished = [weakPage, done = std::move(done)](platform::TransferResult result) {
            const auto location = result.headers.find("location");
            const auto shown = weakPage.lock();
            // A 302 with a location goes on; a 200, a 404, a 302 without a location, an error or a
            // closed page reports false.
            if (!shown || result.error || result.status < kFirstRedirect || result.status > kLastRedirect ||
                location == result.headers.end()) {
                done(false);
                return;
            }
            shown->webView().loadRequest(location->second, platform::WebNavigationType::FormSubmitted);
            done(true);
        }});
}

}  // namespace vorn::sharekit
