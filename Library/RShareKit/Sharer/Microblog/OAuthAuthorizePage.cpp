/*
 * Shows a service's login in a web view and catches the answer that comes back as a redirect.
 * viewDidLoad sends the authorize request; shouldStartLoad then lets addresses through until one
 * matches the redirect's endpoint, checks its state, hands the code or the error fields to the
 * delegate and stops that load. The redirect address and state it compares with come from the same
 * parameters that were sent. Closing and cancelling share isDismiss_, so the page is dismissed at
 * most once.
 */
#include "Library/RShareKit/Sharer/Microblog/OAuthAuthorizePage.h"

#include "Library/RShareKit/ShareKitHost.h"
#include "Library/RShareKit/Sharer/Microblog/MicroblogBar.h"
#include "Platform/Device/UrlComponents.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UI/HandOffAnnouncement.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::sharekit {
namespace {

constexpr double kSpinnerSide = 30;

// Takes the first match, so a later duplicate is ignored; a missing name gives an empty text.
std::string valueOf(const FormFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

// Scheme, user, host, port and path: what must match exactly for an address to be the redirect.
struct Endpoint {
    std::string scheme;
    std::string userInfo;
    std::string host;
    std::string port;
    std::string path;
    bool operator==(const Endpoint&) const = default;
};

// The address without its query or fragment, split into its endpoint; none for no address.
std::optional<Endpoint> endpointOf(std::string_view url) {
    const std::optional<platform::UrlComponents> parts = platform::UrlComponents::parse(url);
    if (!parts) {
        return std::nullopt;
    }
    // Only the host is folded to lower case here: App.Example equals app.example, while /Back and
    // /back stay different paths.
    return Endpoint{parts->scheme, parts->userInfo, platform::toLower(parts->host), parts->port, parts->path};
}

// What may be logged of an address: never its query, which carries codes and tokens.
std::string withoutQuery(std::string_view url) {
    // With neither mark present find_first_of gives npos, and substr keeps the whole address.
    return std::string(url.substr(0, url.find_first_of("?#")));
}

}  // namespace

// appRedirectURI_ and state_ are read from the member authParams_, since the argument has been
// moved from by then. Members are initialised in declaration order, so authParams_ must stay
// declared before both in the class.
OAuthAuthorizePage::OAuthAuthorizePage(std::string title, std::string authorizeAddress, FormFields authParams,
                                       std::weak_ptr<OAuthAuthorizePageDelegate> delegate)
    : title_(std::move(title)),
      authorizeAddress_(std::move(authorizeAddress)),
      authParams_(std::move(authParams)),
      appRedirectURI_(valueOf(authParams_, "redirect_uri")),
      state_(valueOf(authParams_, "state")),
      delegate_(std::move(delegate)) {}

void OAuthAuthorizePage::loadView() {
    ViewController::loadView();
    webView_ = std::make_shared<platform::WebView>(view()->bounds());
    loadingView_ = std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::Gray);
    loadingView_->setFrame({0, 0, kSpinnerSide, kSpinnerSide});
    const platform::Rect bounds = view()->bounds();
    loadingView_->setCenter({bounds.size.width / 2, bounds.size.height / 2});
    view()->addSubview(webView_);
    // Added after the web view so that the spinner lies above it.
    view()->addSubview(loadingView_);
}

void OAuthAuthorizePage::viewDidLoad() {
    setTitle(title_);
    // Set before load(), so that the first request already passes through shouldStartLoad and its
    // end can stop the spinner.
    webView_->setDelegate(this);
    loadingView_->startAnimating();
    load();
    skinNavigationBar();
    platform::announceHandOffScreen(*this);
}

void OAuthAuthorizePage::skinNavigationBar() {
    if (platform::NavigationController* navigation = navigationController()) {
        skinMicroblogBar(navigation->navigationBar());
    }
    // When the host supplies no button, the left item is left as it was.
    if (auto back = ShareKitHost::backButton([this] { cancelButtonAction(); })) {
        navigationItem().setLeftBarButtonItem(std::move(back));
    }
}

void OAuthAuthorizePage::load() {
    webView_->loadRequest(authorizeAddress_ + "?" + encodeForm(authParams_));
}

bool OAuthAuthorizePage::shouldStartLoad(platform::WebView& /*webView*/, std::string_view url,
                                         platform::WebNavigationType /*type*/) {
    platform::logLine("url = " + withoutQuery(url));
    const std::optional<std::string> query = redirectQuery(url);
    if (!query) {
        return true;
    }
    // A redirect without a state gives nullopt, which differs from every string, so it is dropped
    // as well and the page stays open.
    if (queryValue(*query, "state") != state_) {
        platform::logLine("the login page ignored a redirect that is not the answer to its own request");
        return false;
    }
    // The lock keeps the delegate alive through the calls below. If it is already gone, the
    // redirect is still stopped, and a code still closes the page.
    const auto listener = delegate_.lock();
    if (queryValue(*query, "error_code")) {
        platform::Dictionary errorInfo = platform::Dictionary::object();
        for (const char* key : {"error", "error_uri", "error_code", "error_description"}) {
            // All four keys are filled in, so the delegate can read each one:
            // "error=denied&error_code=7" leaves "error_uri" and "error_description" as empty
            // texts.
            errorInfo[key] = queryValue(*query, key).value_or("");
        }
        if (listener) {
            listener->didFailWithErrorInfo(*this, errorInfo);
        }
    } else if (const std::optional<std::string> code = queryValue(*query, "code")) {
        if (listener) {
            listener->didRecieveAuthorizationCode(*this, *code);
        }
        close();
    }
    return false;
}

// For a matching address ending in "/cb?code=7&state=x#top" the result is "code=7&state=x", still
// escaped; queryValue unescapes it later.
std::optional<std::string> OAuthAuthorizePage::redirectQuery(std::string_view url) const {
    const std::optional<Endpoint> redirect = endpointOf(appRedirectURI_);
    const std::optional<Endpoint> address = endpointOf(url);
    if (!redirect || !address || !(*redirect == *address)) {
        return std::nullopt;
    }
    const std::size_t mark = url.find('?');
    if (mark == std::string_view::npos) {
        // An empty query is not the same as none: it still marks the address as the redirect, so
        // shouldStartLoad blocks it instead of loading it.
        return std::string();
    }
    const std::string_view query = url.substr(mark + 1);
    return std::string(query.substr(0, query.find('#')));
}

void OAuthAuthorizePage::didFinishLoad(platform::WebView& /*webView*/) {
    loadingView_->stopAnimating();
}

void OAuthAuthorizePage::didFailLoad(platform::WebView& /*webView*/, std::string_view /*error*/) {
    loadingView_->stopAnimating();
}

void OAuthAuthorizePage::cancelButtonAction() {
    // close() has the same check but returns silently; without this one a second tap would report
    // a second cancel.
    if (isDismiss_) {
        return;
    }
    close();
    if (const auto listener = delegate_.lock()) {
        listener->authorizeViewControllerDidCancel(*this);
    }
}

void OAuthAuthorizePage::close() {
    if (isDismiss_) {
        return;
    }
    // Set before the dismissal, so that a call arriving while it runs returns at the check above.
    isDismiss_ = true;
    dismissViewController(true);
}

}  // namespace vorn::sharekit
