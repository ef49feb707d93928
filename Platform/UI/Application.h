// The application object: its delegate, the key window, the icon badge, opening URLs by scheme and
// the application's own URL schemes, and its state (active, inactive, background).
//
// Outside applications are stand-ins: a test or the runtime tells which schemes can be opened
// (`setOpenableSchemes`, or one at a time as an application is installed or removed,
// OutsideApplications.h) and reads what was opened (`openedURLs`); every attempt is also posted as
// kApplicationOpenedURLNotification, so the console can tell it as it happens.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/OutsideApplications.h"

namespace vorn::platform {

class Application;
class Window;

// Posted by `openURL` with the user info "url" and "opened" (false: no application opens it).
inline constexpr const char* kApplicationOpenedURLNotification = "VornApplicationOpenedURLNotification";

// Posted by the part of the application that takes an opened URL as its own (a service's handler taking
// the answer it waits for), with the user info "by": what took it. Whoever opened the URL can then say
// what took it, or that nothing did, where the application only answers that it handled it.
inline constexpr const char* kOpenedURLTakenNotification = "VornOpenedURLTakenNotification";
void announceOpenedURLTaken(std::string_view by);

class ApplicationDelegate {
  public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching(Application& /*application*/, const Dictionary& /*options*/) {
        return true;
    }
    virtual void didBecomeActive(Application& /*application*/) {}
    virtual void willResignActive(Application& /*application*/) {}
    virtual void didEnterBackground(Application& /*application*/) {}
    virtual void willEnterForeground(Application& /*application*/) {}
    virtual void willTerminate(Application& /*application*/) {}
    // A URL this application was opened with; `sourceApplication` names the opener when known.
    virtual bool openURL(Application& /*application*/, std::string_view /*url*/,
                         std::string_view /*sourceApplication*/) {
        return false;
    }
};

enum class ApplicationState { Active, Inactive, Background };

class Application {
  public:
    static Application& shared();

    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }

    const std::shared_ptr<Window>& keyWindow() const { return keyWindow_; }
    void setKeyWindow(std::shared_ptr<Window> window) { keyWindow_ = std::move(window); }

    int applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(int badge) { badge_ = badge; }

    // Outside applications: a URL opens when its scheme is openable.
    bool canOpenURL(std::string_view url) const;
    bool openURL(std::string_view url);
    void setOpenableSchemes(std::set<std::string, std::less<>> schemes) { openable_ = std::move(schemes); }
    void setSchemeOpenable(std::string_view scheme, bool openable);
    const std::vector<std::string>& openedURLs() const { return opened_; }

    // This application's own URL schemes (from its Info.plist), which outside applications call back.
    void setRegisteredSchemes(std::vector<std::string> schemes) { registeredSchemes_ = std::move(schemes); }
    const std::vector<std::string>& registeredSchemes() const { return registeredSchemes_; }
    // An outside application opens this one with a URL: the delegate decides. It comes forward for it
    // (handBack).
    bool handleOpenURL(std::string_view url, std::string_view sourceApplication = {});
    // Another application hands the person back to this one (opening it by a URL, or the payment
    // application answering its payment): from the background the application enters the foreground
    // before `deliver` runs and becomes active after it, as the phone brings forward an application
    // another one opens. Answers what `deliver` answers.
    bool handBack(const std::function<bool()>& deliver);

    // Life cycle, driven by the runtime: launching, and moving between the states, telling the
    // delegate as the platform does.
    bool launch(const Dictionary& options = Dictionary::object());
    ApplicationState state() const { return state_; }
    void becomeActive();
    void resignActive();
    void enterBackground();
    void terminate();

    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }

    // Back to a fresh application (tests).
    void reset();

  private:
    std::shared_ptr<ApplicationDelegate> delegate_;
    std::shared_ptr<Window> keyWindow_;
    int badge_ = 0;
    // The browser, the phone, mail, messages and WeChat; the map service's application is not there, as
    // on most of the phones the application is made for.
    std::set<std::string, std::less<>> openable_{"http",   "https", "tel",
                                                 "mailto", "sms",   std::string(kWeChatScheme)};
    std::vector<std::string> opened_;
    std::vector<std::string> registeredSchemes_;
    ApplicationState state_ = ApplicationState::Inactive;
    bool statusBarHidden_ = false;
};

// The scheme of a URL in lower case ("HTTP://x" gives "http"); empty when it has none.
std::string urlScheme(std::string_view url);

}  // namespace vorn::platform
