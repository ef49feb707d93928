/*
 * Sends the application's start-up requests through the shared JSON engine and puts their replies
 * to use: payment credentials, chat welcome text, version check, link tab and form descriptions.
 * Callbacks that touch this object hold it weakly and do nothing to it once it is gone. Welcome
 * text and form descriptions are also kept in the local store, the first as a fallback for later
 * failures, the second to spare a repeated request. Web addresses sent by the server go through
 * one check before the system opens them.
 */
#include "Classes/Shell/StartupRequests.h"

#include "Classes/Modules/Mall/VornAlipayClient.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Classes/Vornia_Foundation/Config/VornProjectInfoParser.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Net/HttpEngine.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ProgressHud.h"

namespace vorn::shell {

using platform::Dictionary;

namespace {

constexpr std::string_view kWelcomeWordsKey = "welcomewords";
constexpr int kWelcomeWordsAttempts = 3;
constexpr const char* kVersionAlertTitle = "温馨提示";
constexpr const char* kVersionAlertLater = "下次再说";
constexpr const char* kVersionAlertUpgrade = "马上升级";
constexpr std::string_view kEnterLinkWeb = "EnterLinkWeb";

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

void StartupRequests::initPassWordInfo() {
    // weak_from_this needs this object to be owned by a shared_ptr; otherwise the pointer is empty
    // and the reply is dropped.
    const std::weak_ptr<StartupRequests> weak = weak_from_this();
    VornJsonEngine::sharedEngine()->submitRequest(
        "mctab_getAlipayBusinessByProject.action",
        {{"projectId", textOrEmpty(context_.projectInfo()->projectID)}},
        [weak](const Dictionary& reply) {
            const auto self = weak.lock();
            if (!self || !reply.is_object() || reply.empty()) {
                return;
            }
            self->context_.setPasswodInfo(VornProjectInfoParser::passwordInfoFromObject(reply));
            // The context is filled first and then read back, because the payment client takes the
            // credentials by dereference and so can be given them only when there are some.
            if (self->context_.passwodInfo()) {
                VornAlipayClient::defaultClient().setPasswordInfo(*self->context_.passwodInfo());
            }
        },
        [](const platform::HttpError&) {});
}

// --- Chat welcome text ----------------------------------------------------------------------------------

void StartupRequests::getXMPPWelcomeWords() {
    const std::string tabId = textOrEmpty(context_.dataInfo()->getTabIdBySysTabName("Online-Chat"));
    if (tabId.empty()) {
        return;
    }
    ++getXmppWelcomeWordsCount_;
    if (getXmppWelcomeWordsCount_ > kWelcomeWordsAttempts) {
        onlineChatWelcomeWords_ = languageText("ONLINE_CHAT_WELCOME_WORDS");
        return;
    }
    requestWelcomeWords(tabId);
}

void StartupRequests::requestWelcomeWords(const std::string& tabId) {
    const std::weak_ptr<StartupRequests> weak = weak_from_this();
    VornJsonEngine::sharedEngine()->submitRequest(
        "tabs_getWelcomeWords.action", {{"customizeTabId", tabId}},
        [weak](const Dictionary& reply) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            // The order of preference is the server's text, then the text stored by an earlier
            // run, then another attempt.
            self->onlineChatWelcomeWords_ = platform::stringForKey(reply, "content");
            if (self->onlineChatWelcomeWords_.empty()) {
                self->onlineChatWelcomeWords_ = storedText(kWelcomeWordsKey);
            }
            if (self->onlineChatWelcomeWords_.empty()) {
                self->getXMPPWelcomeWords();
            }
            VornLocalManager::sharedManager().saveData(self->onlineChatWelcomeWords_, kWelcomeWordsKey);
        },
        [weak](const platform::HttpError&) {
            // A failed request falls back on the stored text and leaves the store as it is; only
            // an empty store leads to another attempt.
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            self->onlineChatWelcomeWords_ = storedText(kWelcomeWordsKey);
            if (self->onlineChatWelcomeWords_.empty()) {
                self->getXMPPWelcomeWords();
            }
        });
}

// --- Version check ----------------------------------------------------------------------------------------

void StartupRequests::checkAppVersion() {
    Dictionary params = {
        {"projectId", textOrEmpty(context_.projectInfo()->projectID)},
        {"device", "IPhone"},
        {"version", platform::Bundle::mainBundle().infoString("CFBundleShortVersionString")},
    };
    const std::weak_ptr<StartupRequests> weak = weak_from_this();
    VornJsonEngine::sharedEngine()->submitRequest(
        "tabs_checkAppVersion.action", &params,
        [weak](const Dictionary& reply) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            // The download path alone decides whether there is an upgrade to offer. It is stored
            // before the blank test, so a reply without a path also clears the link of an earlier
            // check.
            const Dictionary& path = platform::valueForKey(reply, "downloadPath");
            self->appUpdateDownloadLink_ = platform::stringValue(path);
            if (platform::isBlankValue(path)) {
                return;
            }
            auto alert = std::make_shared<platform::AlertView>(
                kVersionAlertTitle, platform::stringForKey(reply, "upgradeMsg"), self.get(),
                kVersionAlertLater, std::vector<std::string>{kVersionAlertUpgrade});
            // The tag is how clickedButtonAtIndex recognises this alert among others that report
            // to the same delegate.
            alert->setTag(kVersionAlertTag);
            alert->show();
        },
        [](const platform::HttpError& /*error*/) {});  // the engine logs the failure
}

// Index 0 is the button that puts the upgrade off; any other button of the version alert opens the
// link kept by checkAppVersion.
void StartupRequests::clickedButtonAtIndex(platform::AlertView& alert, int index) {
    if (index != 0 && alert.tag() == kVersionAlertTag) {
        openServerLink(appUpdateDownloadLink_);
    }
}

// Addresses from the server are opened only as web addresses.
void StartupRequests::openServerLink(const std::string& link) {
    const std::string address = platform::trim(link);
    const std::string scheme = platform::urlScheme(address);
    if ((scheme != "http" && scheme != "https") || !platform::isValidHttpUrl(address)) {
        platform::logFormat("not opened, not a web address: %@", address);
        return;
    }
    platform::Application::shared().openURL(address);
}

// --- Link tab ---------------------------------------------------------------------------------------------

void StartupRequests::initNeededNotifications() {
    // The handler holds a plain pointer to this object, so the observation must end no later than
    // the object does. removeNeededNotifications ends it by the same name.
    neededNotifications_.observe(std::string(kEnterLinkWeb),
                                 [this](const platform::Notification&) { sendLinkWebAction(); });
}

void StartupRequests::removeNeededNotifications() {
    neededNotifications_.stopObserving(kEnterLinkWeb);
}

void StartupRequests::sendLinkWebAction() {
    const std::string tabId = textOrEmpty(context_.dataInfo()->getTabIdBySysTabName("Link-Web"));
    if (platform::isBlank(tabId)) {
        return;
    }
    // Shown only once there is a tab to ask for, since the early return above has no callback that
    // would take it down again.
    platform::ProgressHud::shared()->show(languageText("LOADING_LINK_STRING"));
    const std::weak_ptr<StartupRequests> weak = weak_from_this();
    VornJsonEngine::sharedEngine()->submitRequest(
        "tabs_getLinkWeb.action", {{"customizeTabId", tabId}},
        [weak](const Dictionary& reply) {
            const std::string link = platform::stringForKey(reply, "link");
            if (const auto self = weak.lock(); self && reply.is_object() && !link.empty()) {
                self->openServerLink(webLink(link));
            }
            // Outside the test on purpose: the progress display is shared, so it has to go even
            // when the link is empty or this object no longer exists.
            platform::ProgressHud::shared()->dismiss();
        },
        [weak](const platform::HttpError&) {
            platform::ProgressHud::shared()->dismiss();
            if (const auto self = weak.lock()) {
                self->showLoadingErrorAlert();
            }
        });
}

// Requests that fail together (the form descriptions, side by side, when the server does not answer)
// raise one alert: the same words twice over tell the person nothing more.
void StartupRequests::showLoadingErrorAlert() {
    // The last alert is held weakly, so remembering it does not keep it alive. One that is gone,
    // or still exists but is no longer visible, does not hold back a new alert.
    if (const auto shown = loadingErrorAlert_.lock(); shown && shown->isVisible()) {
        return;
    }
    auto alert = std::make_shared<platform::AlertView>("", languageText("LOADING_ERROR_STRING"), nullptr,
                                                       languageText("CONFIRM_STRING"));
    alert->show();
    loadingErrorAlert_ = alert;
}

// --- Form descriptions --------------------------------------------------------------------------------

void StartupRequests::initFlexiFormData() {
    const auto tabIds = context_.dataInfo()->getTabIdListBySysTabName("Flexi-Form");
    for (const std::string& tabId : tabIds.value_or(std::vector<std::string>{})) {
        const Dictionary& stored =
            VornLocalManager::sharedManager().getDataByKey(platform::format("Flexi-Form-%@", tabId));
        if (platform::isAbsent(stored) || platform::isNull(stored)) {
            requestFlexiForm(tabId);
        }
    }
}

void StartupRequests::requestFlexiForm(const std::string& tabId) {
    // Must be built exactly as in initFlexiFormData, which looks for the stored description under
    // this key; with a different key the form would be requested at every start.
    const std::string key = platform::format("Flexi-Form-%@", tabId);
    const std::weak_ptr<StartupRequests> weak = weak_from_this();
    VornJsonEngine::sharedEngine()->submitRequest(
        "tabs_getFlexiForm.action", {{"customizeTabId", tabId}},
        [key](const Dictionary& reply) { VornLocalManager::sharedManager().saveData(reply, key); },
        [weak](const platform::HttpError&) {
            if (const auto self = weak.lock()) {
                self->showLoadingErrorAlert();
            }
        });
}

}  // namespace vorn::shell
