// The start-up server requests (payment credentials, chat welcome text, version check, link tab, form
// descriptions), the shell's location source, opened URLs and the login gate of module screens.
#include "Classes/Modules/Mall/VornAlipayClient.h"
#include "Classes/Modules/Map/SystemLocationTracker.h"
#include "Classes/Screens/LoginGate.h"
#include "Classes/Shell/AppDelegate.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Classes/Vornia_Foundation/Config/VornProjectInfoParser.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Net/HttpEngine.h"
#include "Platform/UI/ProgressHud.h"

namespace vorn {

using platform::Dictionary;

namespace {

constexpr std::string_view kWelcomeWordsKey = "welcomewords";
// Counts requests, the first one included: calls one to three of getXMPPWelcomeWords each send
// one, and the fourth settles for the language text.
constexpr int kWelcomeWordsAttempts = 3;
constexpr const char* kVersionAlertTitle = "温馨提示";
constexpr const char* kVersionAlertLater = "下次再说";
constexpr const char* kVersionAlertUpgrade = "马上升级";
constexpr const char* kHandleUrlNotification = "Application_Handle_Url_Notification";

std::string languageText(std::string_view key) {
    return MultiLanguageManager::shareMultiLanguageManager().getStringByKey(key);
}

std::string storedText(std::string_view key) {
    return platform::stringValue(VornLocalManager::sharedManager().getDataByKey(key));
}

// A link tab's address as the system opens it: "http://" in front unless it is an https address.
std::string webLink(const std::string& link) {
    if (platform::startsWith(platform::toLower(link), "https://")) {
        return link;
    }
    return platform::format("http://%@", platform::replaceAll(link, "http://", ""));
}

}  // namespace

// --- Payment credentials --------------------------------------------------------------------------------

void AppDelegate::initPassWordInfo() {
    // initVorn asks for the credentials only when the project description held none. A missing
    // project id is sent as an empty string.
    Dictionary params = {{"projectId", textOrEmpty(projectInfo()->projectID)}};
    // The callbacks hold the delegate weakly: a pending request does not keep it alive, and a
    // reply that comes after it is gone is dropped.
    const std::weak_ptr<AppDelegate> weak = weak_from_this();
    VornJsonEngine::sharedEngine()->submitRequest(
        "mctab_getAlipayBusinessByProject.action", &params,
        [weak](const Dictionary& reply) {
            const auto self = weak.lock();
            // An empty reply, or one that is not an object, leaves the present credentials as they
            // are.
            if (!self || !reply.is_object() || reply.empty()) {
                return;
            }
            self->setPasswodInfo(VornProjectInfoParser::passwordInfoFromObject(reply));
            // The parser may yield nothing, and then the payment client is not touched. Otherwise
            // this is where it gets its credentials, as configureServices had none to give it.
            if (self->passwodInfo()) {
                VornAlipayClient::defaultClient().setPasswordInfo(*self->passwodInfo());
            }
        },
        [](const platform::HttpError&) {});
}

// --- Chat welcome text ----------------------------------------------------------------------------------

void AppDelegate::getXMPPWelcomeWords() {
    const std::string tabId = textOrEmpty(dataInfo()->getTabIdBySysTabName("Online-Chat"));
    // Without a chat tab there is nobody to greet: no attempt is counted and no request is sent.
    if (tabId.empty()) {
        return;
    }
    // Counted before the test, so the limit holds across the retries that the reply handlers of
    // requestWelcomeWords start.
    ++getXmppWelcomeWordsCount_;
    if (getXmppWelcomeWordsCount_ > kWelcomeWordsAttempts) {
        onlineChatWelcomeWords_ = languageText("ONLINE_CHAT_WELCOME_WORDS");
        return;
    }
    requestWelcomeWords(tabId);
}

void AppDelegate::requestWelcomeWords(const std::string& tabId) {
    Dictionary params = {{"customizeTabId", tabId}};
    const std::weak_ptr<AppDelegate> weak = weak_from_this();
    VornJsonEngine::sharedEngine()->submitRequest(
        "tabs_getWelcomeWords.action", &params,
        [weak](const Dictionary& reply) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            self->onlineChatWelcomeWords_ = platform::stringForKey(reply, "content");
            // An empty text from the server falls back to the one saved by an earlier reply, and
            // only if that is empty too is the server asked again.
            if (self->onlineChatWelcomeWords_.empty()) {
                self->onlineChatWelcomeWords_ = storedText(kWelcomeWordsKey);
            }
            if (self->onlineChatWelcomeWords_.empty()) {
                // The retry goes through getXMPPWelcomeWords and not straight to
                // requestWelcomeWords, because only the former counts attempts. Otherwise a server
                // that keeps answering with an empty text would be asked without end.
                self->getXMPPWelcomeWords();
            }
            VornLocalManager::sharedManager().saveData(self->onlineChatWelcomeWords_, kWelcomeWordsKey);
        },
        [weak](const platform::HttpError&) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            // A failed request uses the saved text at once and retries, under the same count, only
            // when none is saved.
            self->onlineChatWelcomeWords_ = storedText(kWelcomeWordsKey);
            if (self->onlineChatWelcomeWords_.empty()) {
                self->getXMPPWelcomeWords();
            }
        });
}

// --- Version check ----------------------------------------------------------------------------------------

void AppDelegate::checkAppVersion() {
    Dictionary params = {
        {"projectId", textOrEmpty(projectInfo()->projectID)},
        {"device", "IPhone"},
        {"version", platform::Bundle::mainBundle().infoString("CFBundleShortVersionString")},
    };
    const std::weak_ptr<AppDelegate> weak = weak_from_this();
    VornJsonEngine::sharedEngine()->submitRequest(
        "tabs_checkAppVersion.action", &params,
        [weak](const Dictionary& reply) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            const Dictionary& path = platform::valueForKey(reply, "downloadPath");
            // Kept in a member because the alert's button is pressed long after this reply is
            // gone. It is set before the blank check, so it follows the latest reply even when no
            // alert is shown.
            self->appUpdateDownloadLink_ = platform::stringValue(path);
            // The download path alone decides whether there is an upgrade to offer; an upgrade
            // message without a path shows nothing.
            if (platform::isBlankValue(path)) {
                return;
            }
            auto alert = std::make_shared<platform::AlertView>(
                kVersionAlertTitle, platform::stringForKey(reply, "upgradeMsg"), self.get(),
                kVersionAlertLater, std::vector<std::string>{kVersionAlertUpgrade});
            // clickedButtonAtIndex recognises this alert by its tag; without it the upgrade button
            // would do nothing.
            alert->setTag(kVersionAlertTag);
            alert->show();
        },
        [](const platform::HttpError& error) {
            platform::logFormat("version check: %@", error.description);
        });
}

void AppDelegate::clickedButtonAtIndex(platform::AlertView& alert, int index) {
    // Index 0 is the "later" button, which needs no action beyond closing the alert. Any other
    // index on the version alert means upgrade.
    if (index != 0 && alert.tag() == kVersionAlertTag) {
        openServerLink(appUpdateDownloadLink_);
    }
}

// Addresses from the server are opened only as web addresses.
void AppDelegate::openServerLink(const std::string& link) {
    // Trimmed first, so that blanks around the server's text do not spoil the scheme test or reach
    // the system.
    const std::string address = platform::trim(link);
    const std::string scheme = platform::urlScheme(address);
    // Both tests must pass. A "tel" link fails on its scheme, and so does a bare host, which is
    // why callers with such links must add the scheme beforehand.
    if ((scheme != "http" && scheme != "https") || !platform::isValidHttpUrl(address)) {
        platform::logFormat("not opened, not a web address: %@", address);
        return;
    }
    platform::Application::shared().openURL(address);
}

// --- Link tab ---------------------------------------------------------------------------------------------

void AppDelegate::enterLinkWeb(const platform::Notification& /*notification*/) {
    sendLinkWebAction();
}

void AppDelegate::sendLinkWebAction() {
    const std::string tabId = textOrEmpty(dataInfo()->getTabIdBySysTabName("Link-Web"));
    if (platform::isBlank(tabId)) {
        return;
    }
    // Shown only once a tab id is known, because the request's two callbacks are what take it
    // down. Shown before the check above, it would stay up in an app without a link tab.
    platform::ProgressHud::shared()->show(languageText("LOADING_LINK_STRING"));
    Dictionary params = {{"customizeTabId", tabId}};
    const std::weak_ptr<AppDelegate> weak = weak_from_this();
    VornJsonEngine::sharedEngine()->submitRequest(
        "tabs_getLinkWeb.action", &params,
        [weak](const Dictionary& reply) {
            const std::string link = platform::stringForKey(reply, "link");
            if (const auto self = weak.lock(); self && reply.is_object() && !link.empty()) {
                // webLink has to run first: openServerLink refuses an address without a scheme, so
                // a bare host would be dropped.
                self->openServerLink(webLink(link));
            }
            // Outside the condition on purpose: the progress display must go even if the link is
            // empty or the delegate no longer exists.
            platform::ProgressHud::shared()->dismiss();
        },
        [weak](const platform::HttpError&) {
            platform::ProgressHud::shared()->dismiss();
            if (const auto self = weak.lock()) {
                self->showLoadingErrorAlert();
            }
        });
}

void AppDelegate::showLoadingErrorAlert() {
    // No delegate is given, so the confirm button merely closes the alert and clickedButtonAtIndex
    // is not involved. Link and form requests share this alert.
    std::make_shared<platform::AlertView>("", languageText("LOADING_ERROR_STRING"), nullptr,
                                          languageText("CONFIRM_STRING"))
        ->show();
}

// --- Form descriptions --------------------------------------------------------------------------------

void AppDelegate::initFlexiFormData() {
    const auto tabIds = dataInfo()->getTabIdListBySysTabName("Flexi-Form");
    // A description without form tabs may give no list at all; it is treated as an empty one and
    // the loop does not run.
    for (const std::string& tabId : tabIds.value_or(std::vector<std::string>{})) {
        const Dictionary& stored =
            VornLocalManager::sharedManager().getDataByKey(platform::format("Flexi-Form-%@", tabId));
        // Only an absent or null entry leads to a request. Anything else counts as stored and is
        // not refreshed here, so a form changed on the server is not fetched again while its entry
        // remains.
        if (platform::isAbsent(stored) || platform::isNull(stored)) {
            requestFlexiForm(tabId);
        }
    }
}

void AppDelegate::requestFlexiForm(const std::string& tabId) {
    Dictionary params = {{"customizeTabId", tabId}};
    // Must be built exactly as in initFlexiFormData, for example "Flexi-Form-12" for tab 12, or
    // the saved form would not be found and would be requested again. The success callback
    // captures only this key, so the form is saved even if the delegate is gone.
    const std::string key = platform::format("Flexi-Form-%@", tabId);
    const std::weak_ptr<AppDelegate> weak = weak_from_this();
    VornJsonEngine::sharedEngine()->submitRequest(
        "tabs_getFlexiForm.action", &params,
        [key](const Dictionary& reply) { VornLocalManager::sharedManager().saveData(reply, key); },
        [weak](const platform::HttpError&) {
            if (const auto self = weak.lock()) {
                self->showLoadingErrorAlert();
            }
        });
}

// --- Location ---------------------------------------------------------------------------------------------

void AppDelegate::startLocation() {
    // Held in a member so that the tracker outlives this call. A second call replaces it with a
    // new one.
    locationTracker_ = std::make_shared<SystemLocationTracker>();
    locationTracker_->startLocation();
}

std::string AppDelegate::decodeBase64(std::string_view text) {
    // Text that cannot be decoded gives an empty string, which a caller cannot tell from an empty
    // result.
    return SystemLocationTracker::decodeBase64(text).value_or(std::string());
}

// --- Opened URLs
// --------------------------------------------------------------------------------------------

bool AppDelegate::openURL(platform::Application& application, std::string_view url,
                          std::string_view /*sourceApplication*/) {
    // The payment client sees the URL first, but its handling does not stop the URL: it goes on to
    // handleOpenURL in every case.
    VornAlipayClient::defaultClient().handleUrl(url);
    return handleOpenURL(application, url);
}

bool AppDelegate::handleOpenURL(platform::Application& /*application*/, std::string_view url) {
    // The view only borrows the caller's text, so the notification carries a string of its own.
    platform::NotificationCenter::defaultCenter().post(kHandleUrlNotification, std::string(url));
    return true;
}

// --- Login gate
// -----------------------------------------------------------------------------------------------

bool AppDelegate::isLogin() const {
    return VornSessionCenter::defaultCenter().isLogin();
}

bool AppDelegate::checkLogin() {
    // A false result means the login screen was requested. The caller must give up its action,
    // since nothing here resumes it after the login.
    if (isLogin()) {
        return true;
    }
    screens::presentLoginScreen();
    return false;
}

}  // namespace vorn
