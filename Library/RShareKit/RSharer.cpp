/*
 * Holds the texts and picture of one share and supplies the default behaviour the service sharers
 * build on. A caller stores the content first, then calls `share` or `authorize`, which in this
 * base only set the flag telling a finished login whether to go on to compose. A page shown
 * through `presentFromSharer` is remembered weakly so that `dismiss` can close it later. Once the
 * view has loaded, a push message also leads to `dismiss`.
 */
#include "Library/RShareKit/RSharer.h"

#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "Library/RShareKit/ShareKitHost.h"
#include "Library/RShareKit/ShareKitNotifications.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Screen.h"

namespace vorn::sharekit {
namespace {

constexpr const char* kConfirm = "确定";
// Screens whose mode is taller than this many pixels give the compose view 88 points more.
constexpr double kTallModePixels = 960;
constexpr double kTallScreenExtra = 88;
constexpr double kStatusBar = 20;
constexpr double kFullScreenHeight = 480;

}  // namespace

// Leaves the subtitle and the picture as an earlier call set them.
void RSharer::shareWithText(std::string title, std::string content) {
    shareTitle_ = std::move(title);
    shareBody_ = std::move(content);
}

void RSharer::shareWithText(std::string title, std::string subTitle, std::string content) {
    shareTitle_ = std::move(title);
    shareSubTitle_ = std::move(subTitle);
    shareBody_ = std::move(content);
}

// The subtitle is not touched here, so one set earlier stays.
void RSharer::shareWithTextAndImage(std::string title, std::string content, platform::ImagePtr image) {
    shareTitle_ = std::move(title);
    shareBody_ = std::move(content);
    shareImage_ = std::move(image);
}

void RSharer::share(const platform::Dictionary& /*params*/) {
    onlyOauth_ = false;
}

void RSharer::authorize(const platform::Dictionary& /*params*/) {
    onlyOauth_ = true;
}

std::int64_t RSharer::getWordCount(std::string_view text) {
    return displayUnits(text);
}

std::string RSharer::suswordToIndex(std::string_view text, std::int64_t limit) {
    return cutToDisplayUnits(text, limit);
}

bool RSharer::textIsEmpty(const platform::Dictionary& value) {
    // Null and absent are settled before the string test. Any other value that is not a string,
    // such as a number or an array, counts as not empty.
    if (value.is_null() || platform::isAbsent(value)) {
        return true;
    }
    return value.is_string() && textIsEmpty(value.get_ref<const std::string&>());
}

bool RSharer::textIsEmpty(std::string_view text) {
    return platform::isBlank(text);
}

void RSharer::showAlertMessage(const std::string& title, const std::string& message) {
    auto alert = std::make_shared<platform::AlertView>(title, message, nullptr, kConfirm);
    alert->show();
}

void RSharer::showWillDismissAlertMessage(const std::string& title, const std::string& message) {
    auto alert = std::make_shared<platform::AlertView>(title, message, this, kConfirm);
    alert->show();
}

double RSharer::getViewFrameHeight() {
    // The full-screen test uses the height before the extra is added. With a mode 1136 pixels
    // tall, a 480 point view gives 480 + 88 - 20 = 548, and a 460 point view gives 460 + 88 = 548.
    // A mode of exactly 960 adds nothing.
    const double current = view()->frame().size.height;
    double height = current;
    if (platform::Screen::main().currentModeSize().height > kTallModePixels) {
        height += kTallScreenExtra;
    }
    if (current >= kFullScreenHeight) {
        height -= kStatusBar;
    }
    return height;
}

bool RSharer::getAddressBookPermission() {
    // Only a stored 1 means allowed; any other number reads as not allowed.
    return platform::UserDefaults::standardUserDefaults().integerForKey(kAddressBookPermissionKey) == 1;
}

void RSharer::setAddressBookPermission(bool allowed) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setInteger(kAddressBookPermissionKey, allowed ? 1 : 0);
    defaults.synchronize();
}

void RSharer::dismiss() {
    // While a message list is on screen a presented login page stays.
    const std::shared_ptr<platform::ViewController> presented = presented_.lock();
    // The page may already be gone or closed, so it must still exist and still have a presenter
    // before it is dismissed.
    if (ShareKitHost::pushCount() == 0 && presented && presented->presentingViewController() != nullptr) {
        presented->dismissViewController(false);
    }
    if (const std::shared_ptr<platform::View>& shown = loadedView()) {
        shown->removeFromSuperview();
    }
}

void RSharer::presentFromSharer(std::shared_ptr<platform::ViewController> screen, bool animated) {
    // Stored before the move below, which leaves `screen` empty. The reference is weak, so the
    // sharer does not keep the page alive.
    presented_ = screen;
    presentViewController(std::move(screen), animated);
}

void RSharer::viewDidLoad() {
    // A subclass that overrides this method must call it to keep closing on push messages.
    observations_.observe(kReceivePushMessage, [this](const platform::Notification&) { dismiss(); });
}

}  // namespace vorn::sharekit
