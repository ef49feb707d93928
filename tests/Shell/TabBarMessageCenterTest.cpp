/*
 * Sends push messages to a tab bar container and checks where they lead. A message whose tab id
 * belongs to a visible tab selects that tab and is recorded as a click; any other message tried
 * here is passed on under kMessageCenterWillBecomeActive with its object unchanged. The recorder
 * and the observer are set up before the first message, so that the counts cover the whole test.
 */
#include <gtest/gtest.h>

#include "Classes/Vornia_Foundation/Storage/Records/VornMessage.h"
#include "tests/Shell/TabBarTestSupport.h"

namespace vorn::testing {
namespace {

class TabBarMessageCenterTest : public TabBarTest {
  protected:
    // The tab id is optional because a missing id and an empty one are tried as separate cases.
    static VornPushMessage pushMessageFor(std::optional<std::string> tabId) {
        VornPushMessage message;
        message.tabId = std::move(tabId);
        message.title = "Sale";
        return message;
    }

    // An empty object makes a notification that carries no record at all.
    static platform::Notification notificationWith(std::any object) {
        return {screens::kReceivePushMessage, std::move(object)};
    }
};

TEST_F(TabBarMessageCenterTest, APushMessageBringsItsTabForwardOrGoesOnToMore) {
    auto container = showTabs(description("layout16", tabs({"Info-Tab", "Message-Center", "Link", "Photo-Tab",
                                                            "Flexi-Form", "Message-Center"})));
    recordClickTab(*container);
    std::vector<std::any> forwarded;
    observations_.observe(
        screens::kMessageCenterWillBecomeActive,
        [&](const platform::Notification& notification) { forwarded.push_back(notification.object); });

    // The ids run from "10" in the order of the modules and the home takes index 0, so "11" is the
    // tab at index 2 and "10" the one at index 1.
    container->messageCenterWillBecomeActive(notificationWith(pushMessageFor("11")));
    EXPECT_EQ(container->selectedIndex(), 2u);
    EXPECT_EQ(clickTabs_, std::vector<int>{1001});
    // A plain record answers its tab id as well.
    VornMessage plain;
    plain.tabId = "10";
    container->messageCenterWillBecomeActive(notificationWith(plain));
    EXPECT_EQ(container->selectedIndex(), 1u);
    EXPECT_TRUE(forwarded.empty());

    // Behind "More", without a tab id (the "More" entry's own TabId is empty too), or without a record.
    container->messageCenterWillBecomeActive(notificationWith(pushMessageFor("15")));
    container->messageCenterWillBecomeActive(notificationWith(pushMessageFor(std::nullopt)));
    container->messageCenterWillBecomeActive(notificationWith(pushMessageFor("")));
    container->messageCenterWillBecomeActive(notificationWith({}));
    ASSERT_EQ(forwarded.size(), 4u);
    // The forwarded object is still the complete push message, not just its tab id.
    const auto* behindMore = std::any_cast<VornPushMessage>(&forwarded[0]);
    ASSERT_NE(behindMore, nullptr);
    EXPECT_EQ(*behindMore, pushMessageFor("15"));
    EXPECT_FALSE(forwarded[3].has_value());
    // Two clicks from the two tabs brought forward; the four forwarded messages added none and
    // left the selection at index 1.
    EXPECT_EQ(clickTabs_.size(), 2u);
    EXPECT_EQ(container->selectedIndex(), 1u);
}

}  // namespace
}  // namespace vorn::testing
