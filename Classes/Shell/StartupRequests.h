// The server requests of the start-up: the payment credentials when the bundle has none, the chat's
// welcome text (three tries, then the language table's), the version check with its update prompt, the
// form descriptions not yet stored, and the link tab's address, fetched whenever "EnterLinkWeb" is posted.
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/ScreenContext.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/AlertView.h"

namespace vorn::shell {

class StartupRequests final : public platform::AlertViewDelegate,
                              public std::enable_shared_from_this<StartupRequests> {
  public:
    static constexpr int kVersionAlertTag = 3334;

    explicit StartupRequests(screens::ScreenContext& context) : context_(context) {}
    StartupRequests(const StartupRequests&) = delete;
    StartupRequests& operator=(const StartupRequests&) = delete;

    void initPassWordInfo();
    void getXMPPWelcomeWords();
    void checkAppVersion();
    void initFlexiFormData();
    void sendLinkWebAction();
    // Observes "EnterLinkWeb" until stopped or gone.
    void initNeededNotifications();
    void removeNeededNotifications();

    const std::string& onlineChatWelcomeWords() const { return onlineChatWelcomeWords_; }
    // The update prompt: its second button opens the download address.
    void clickedButtonAtIndex(platform::AlertView& alert, int index) override;

  private:
    void requestWelcomeWords(const std::string& tabId);
    void requestFlexiForm(const std::string& tabId);
    // The network's failure alert, unless the one raised before still shows.
    void showLoadingErrorAlert();
    void openServerLink(const std::string& link);

    screens::ScreenContext& context_;
    platform::NotificationObservations neededNotifications_;
    std::string appUpdateDownloadLink_;
    std::string onlineChatWelcomeWords_;
    int getXmppWelcomeWordsCount_ = 0;
    std::weak_ptr<platform::AlertView> loadingErrorAlert_;
};

}  // namespace vorn::shell
