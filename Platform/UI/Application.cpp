/*
 * Tracks the application's state, tells the delegate of each change, and decides which URLs can be
 * opened. Opening a URL records it and posts a notification; nothing is launched here. URLs and
 * answers coming back in go through handBack, which brings a backgrounded application forward
 * around the delivery.
 */
#include "Platform/UI/Application.h"

#include <cctype>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NoDestructor.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Window.h"

namespace vorn::platform {

std::string urlScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    const std::string_view scheme = url.substr(0, colon);
    const bool wellFormed =
        std::isalpha(static_cast<unsigned char>(scheme[0])) &&
        scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") ==
            std::string_view::npos;
    return wellFormed ? toLower(scheme) : std::string();
}

Application& Application::shared() {
    // Screens cancel their timers when they go, so the main loop must outlive the application's
    // windows: made first, it is destroyed last.
    RunLoop::main();
    static NoDestructor<Application> application;
    return application.get();
}

bool Application::canOpenURL(std::string_view url) const {
    const std::string scheme = urlScheme(url);
    return !scheme.empty() && openable_.contains(scheme);
}

void Application::setSchemeOpenable(std::string_view scheme, bool openable) {
    // Stored in lower case to match what urlScheme answers, so lookups ignore case.
    const std::string lowered = toLower(scheme);
    if (openable) {
        openable_.insert(lowered);
    } else {
        openable_.erase(lowered);
    }
}

bool Application::openURL(std::string_view url) {
    const bool opens = canOpenURL(url);
    if (opens) {
        opened_.emplace_back(url);
    } else {
        logFormat("Application: no application opens %@", std::string(url));
    }
    // Posted for refused URLs too, with "opened" telling the two apart.
    NotificationCenter::defaultCenter().post(kApplicationOpenedURLNotification, {},
                                             Dictionary{{"url", std::string(url)}, {"opened", opens}});
    return opens;
}

void announceOpenedURLTaken(std::string_view by) {
    NotificationCenter::defaultCenter().post(kOpenedURLTakenNotification, {},
                                             Dictionary{{"by", std::string(by)}});
}

bool Application::handleOpenURL(std::string_view url, std::string_view sourceApplication) {
    const auto delegate = delegate_;
    return handBack([&] { return delegate != nullptr && delegate->openURL(*this, url, sourceApplication); });
}

// From the background the delegate hears willEnterForeground, then gets the delivery, then
// didBecomeActive. In the other states the delivery runs at once and the state is left alone.
bool Application::handBack(const std::function<bool()>& deliver) {
    if (state_ != ApplicationState::Background) {
        return deliver();
    }
    if (const auto delegate = delegate_) {
        delegate->willEnterForeground(*this);
    }
    // Leaving Background before becomeActive runs keeps willEnterForeground from being sent a
    // second time.
    state_ = ApplicationState::Inactive;
    const bool delivered = deliver();
    becomeActive();
    return delivered;
}

bool Application::launch(const Dictionary& options) {
    const auto delegate = delegate_;
    // Having no delegate counts as a successful launch, and the application becomes active even
    // when the delegate answers false.
    const bool launched = delegate == nullptr || delegate->didFinishLaunching(*this, options);
    becomeActive();
    return launched;
}

void Application::becomeActive() {
    const auto delegate = delegate_;
    if (state_ == ApplicationState::Background) {
        if (delegate) {
            // Sent while the state still reads Background; didBecomeActive comes after the state
            // has changed.
            delegate->willEnterForeground(*this);
        }
    }
    if (state_ == ApplicationState::Active) {
        return;
    }
    state_ = ApplicationState::Active;
    if (delegate) {
        delegate->didBecomeActive(*this);
    }
}

void Application::resignActive() {
    if (state_ != ApplicationState::Active) {
        return;
    }
    state_ = ApplicationState::Inactive;
    if (const auto delegate = delegate_) {
        delegate->willResignActive(*this);
    }
}

void Application::enterBackground() {
    // An active application passes through Inactive first, so the delegate hears willResignActive
    // before didEnterBackground; a second call while in the background sends nothing.
    resignActive();
    if (state_ == ApplicationState::Background) {
        return;
    }
    state_ = ApplicationState::Background;
    if (const auto delegate = delegate_) {
        delegate->didEnterBackground(*this);
    }
}

void Application::terminate() {
    if (const auto delegate = delegate_) {
        delegate->willTerminate(*this);
    }
}

// Replaces the whole object's contents, delegate, openable schemes and opened URLs included,
// without calling any of the delegate's lifecycle methods.
void Application::reset() {
    *this = Application();
}

}  // namespace vorn::platform
