// The base of the "More" pages: the tab bar's fifth tab when the home menu has more entries than fit.
// A page lists the remaining entries (`moreController`), opens one by creating its screen by class name
// and pushing it on the page's own stack (behind the member login gate), and brings an entry forward
// when a chat or message-centre event arrives for it. The four layouts differ only in how they show the
// entries and in the few reactions their traits name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Classes/Screens/VornBaseViewController.h"
#include "Classes/Vornia_Foundation/Config/BarParams.h"
#include "Platform/Foundation/Clock.h"

namespace vorn {

// How a layout reacts to the tab bar and to chat and message-centre events.
struct MoreLayoutTraits {
    bool observesClickTab = true;
    bool clickTabShowsBar = true;            // shows the navigation bar again before returning to the list
    bool chatRecordsAtOnce = true;           // records the chat entry before the delayed opening
    bool messageCenterRecordsAtOnce = true;  // records the message-centre entry when it is announced
    bool messageCenterOpensEntry = true;     // opens it 0.5 s later, rather than only showing the list
    bool directAnimates = true;              // the delayed opening animates and records its entry
};

class VornMoreViewController : public VornBaseViewController {
  public:
    static constexpr platform::Duration kDirectDelay{0.5};
    static constexpr std::int64_t kNoSelection = -1;

    explicit VornMoreViewController(const MoreLayoutTraits& traits);
    ~VornMoreViewController() override;

    const ControllerInfoList& moreController() const { return moreController_; }
    void setMoreController(const ControllerInfoList& entries) { moreController_ = entries; }
    // The entry recorded as opened, or -1.
    std::int64_t currentSelectIndex() const { return currentSelectIndex_; }
    void setCurrentSelectIndex(std::int64_t position) { currentSelectIndex_ = position; }
    const MoreLayoutTraits& traits() const { return traits_; }

    // Opens the entry at `position`: the login gate, or its screen pushed on this page's stack.
    void didSelectRow(std::int64_t position, bool animated);
    // The delayed opening of an entry named by a notification.
    void direct(std::int64_t position);
    // Reactions to "ClickTab", "OnlineChatWillBecomeActive" and "MessageCenterWillBecomeActive".
    void moreWillDisappear(const platform::Notification& notification);
    void onlineChatWillBecomeActive(const platform::Notification& notification);
    void messageCenterWillBecomeActive(const platform::Notification& notification);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  protected:
    // Lays the page out; sent at the end of viewDidLoad.
    virtual void initView() = 0;
    // The icons of the entries, by position, for the layouts that show them.
    static std::vector<IconPair> moreMenuIcons();

  private:
    std::optional<std::int64_t> positionOfTab(const std::string& tabId) const;
    // Selects the "More" tab when the page lives in the tab-bar container; answers whether it does.
    bool selectMoreTab();
    void openLater(std::int64_t position);
    // Tells that the entry at `position` opens on this page's tab a moment later, or has opened now
    // (PushRoutingAnnouncement.h).
    void announceEntry(std::int64_t position, bool opened) const;

    MoreLayoutTraits traits_;
    ControllerInfoList moreController_;
    std::int64_t currentSelectIndex_ = kNoSelection;
    platform::NotificationObservations moreObservations_;
};

}  // namespace vorn
