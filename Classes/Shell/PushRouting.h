// Pushes from the system: the device token and the chat account built from it, and each push routed by
// the module of its tab: chat and form pushes announced to their screens, message-centre and long-push
// pushes stored and then shown, after asking unless the application has just come back to the front.
// Where each push went is announced as its routing ends (PushRoutingAnnouncement.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/Screens/PushRoutingAnnouncement.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Storage/PushMessageTable.h"
#include "Platform/Device/RemoteNotifications.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ViewController.h"

namespace vorn::shell {

class PushRouting final : public platform::RemoteNotificationDelegate, public platform::AlertViewDelegate {
  public:
    static constexpr int kPromptTag = 700;
    using RootScreen = std::function<std::shared_ptr<platform::ViewController>()>;

    // `rootScreen` answers the window's root, over which the message list is presented.
    PushRouting(screens::ScreenContext& context, RootScreen rootScreen)
        : context_(context), rootScreen_(std::move(rootScreen)) {}
    ~PushRouting() override;
    PushRouting(const PushRouting&) = delete;
    PushRouting& operator=(const PushRouting&) = delete;

    // Becomes the receiver of the system's push tokens and payloads, until it goes.
    void receiveRemoteNotifications();
    // Keeps the launch options; answers whether a push launched the application.
    bool setLaunchOptions(const platform::Dictionary& options);
    const platform::Dictionary& launchOptions() const { return launchOptions_; }
    // Stores the push that launched the application in its module's table, and shows it after the
    // launch when `showAfterLaunch` (false: start-up stopped before the tables were opened).
    void storeLaunchPush(bool showAfterLaunch);
    void solveMessageLauchingOption();

    void registerRemotePushNotification(const platform::Dictionary& launchOptions);
    void didRegisterForRemoteNotifications(const std::string& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(const std::string& errorDescription) override;
    void didReceiveRemoteNotification(const platform::Dictionary& payload) override;

    // Tells the screens of the stored message, then shows it as the push count and status allow (one
    // prompt at a time); answers how it was shown.
    screens::PushRouted::Showing toMessageCenterTab(const VornPushMessage& message);
    void toOneToOneChat(const platform::Dictionary& payload);
    void toFlexiForm(const platform::Dictionary& payload);
    // Answers whether the list was presented (not when its screen name names no screen).
    bool presentToMessageCenter();
    void clickedButtonAtIndex(platform::AlertView& alert, int index) override;
    // The start: the pushes an earlier run could not store, kept in the data folder, go into their tables
    // (see PushMessageTable).
    void storeEarlierUnstoredPushes();
    // The end of the run: the pushes a table holds unstored get their last try (see PushMessageTable).
    void storeHeldPushesAtTheEnd();

    // 0 while the application is in front and asks before showing; 1 once it has resigned active (or a
    // push launched it, or a list was shown), when a push opens its list at once. Kept in the screen
    // context, where the message lists change it too.
    int pushStatus() const { return context_.pushStatus(); }
    void changePushStatus(int status) { context_.changePushStatus(status); }
    // Non-zero while a message list exists: a push is then only stored and announced.
    int getPushCount() const { return context_.pushCount(); }
    void changePushCount(int count) { context_.changePushCount(count); }

  private:
    // A push of the chat or form module, posted to the chat's screens on the next turn.
    void handToChat(const platform::Dictionary& payload, screens::PushRouted routed);
    // A push of the message centre or long-push list, stored now and shown on the next turn.
    void storeAndShow(const platform::Dictionary& payload, screens::PushRouted routed);
    std::string moduleOfTab(const std::string& tabId) const;
    // The table that keeps the pushes of the message centre or of the long-push list, noted as used.
    PushMessageTable& tableOfPushes(bool messageCentre);

    screens::ScreenContext& context_;
    RootScreen rootScreen_;
    platform::Dictionary launchOptions_ = platform::Dictionary::object();
    platform::Dictionary pushDic_;
    bool isRemoteNotificationDelegate_ = false;
    bool storedInMessageCentre_ = false;
    bool storedInLongPush_ = false;
    // The prompt asking whether to open the message list, while it shows: the pushes that come meanwhile
    // raise no other, since it stands for them (their list holds them all).
    std::weak_ptr<platform::AlertView> prompt_;
};

}  // namespace vorn::shell
