/*
 * Puts a permission question in front of a composer that the derived sharer supplies. A share
 * either composes at once or shows an alert, whose answer comes back through the button callback
 * and is stored for later shares. The alert and the delayed compose both refer back to this
 * object, so both are detached when it is destroyed.
 */
#include "Library/RShareKit/AddressBookSharer.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"

namespace vorn::sharekit {
namespace {

constexpr const char* kQuestion = "想访问您的通讯录，是否允许?";
constexpr const char* kRefuse = "取消";
constexpr const char* kAllow = "允许";
constexpr int kAllowIndex = 1;
constexpr double kComposeDelaySeconds = 1.0;

}  // namespace

AddressBookSharer::~AddressBookSharer() {
    // The queued compose captures a bare `this` and must not run after destruction.
    platform::RunLoop::main().cancelPerforms(this);
    if (comfirmAlertView_) {
        comfirmAlertView_->setDelegate(nullptr);
    }
}

void AddressBookSharer::share(const platform::Dictionary& /*params*/) {
    if (getAddressBookPermission()) {
        compose();
        return;
    }
    if (comfirmAlertView_) {
        // A new share replaces an unanswered question; the old alert must no longer report its
        // buttons here.
        comfirmAlertView_->setDelegate(nullptr);
    }
    comfirmAlertView_ = std::make_shared<platform::AlertView>(
        platform::Bundle::mainBundle().infoString("CFBundleDisplayName"), kQuestion, this, kRefuse,
        std::vector<std::string>{kAllow});
    comfirmAlertView_->show();
}

void AddressBookSharer::clickedButtonAtIndex(platform::AlertView& alert, int index) {
    if (&alert != comfirmAlertView_.get()) {
        return;
    }
    // The refusing button is passed as the alert's cancel button and takes index 0, so the first
    // other button is 1.
    if (index == kAllowIndex) {
        setAddressBookPermission(true);
        platform::RunLoop::main().performAfter(this, "compose", platform::Duration(kComposeDelaySeconds),
                                               [this] { compose(); });
    } else {
        platform::logLine("不允许");
        // A stored refusal does not block later shares: the next one finds no permission and asks
        // again.
        setAddressBookPermission(false);
    }
}

void AddressBookSharer::presentFromRoot(std::shared_ptr<platform::ViewController> composer) {
    const std::shared_ptr<platform::Window>& window = platform::Application::shared().keyWindow();
    if (!window || !window->rootViewController()) {
        platform::logLine("no window to show the composer in");
        return;
    }
    // From the front-most presentation: a root screen already presenting (a message list opened for a
    // push) would not show a second one.
    platform::ViewController* front = window->rootViewController().get();
    // With a root presenting A and A presenting B, the walk ends at B.
    while (front->presentedViewController()) {
        front = front->presentedViewController().get();
    }
    front->presentViewController(std::move(composer), true);
}

}  // namespace vorn::sharekit
