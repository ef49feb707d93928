/*
 * Feeds hand-built roster stanzas to a ChatRoster and checks which of them change the names it
 * gives out. One roster lives through the whole test, so every step starts from the names the
 * earlier ones left behind.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Chat/ChatRoster.h"

namespace vorn::chat {
namespace {

constexpr const char* kOwn = "device@chat.example";

// An empty `from` leaves the attribute off, which makes a stanza without a sender; an empty item
// name leaves `name` off in the same way. The one subscription value goes on all the items.
XmppElement rosterIq(const char* type, const char* id, const char* from,
                     std::vector<std::pair<std::string, std::string>> items,
                     const char* subscription = "both") {
    XmppElement query("query", ChatRoster::kRosterNs);
    for (const auto& [jid, name] : items) {
        XmppElement item("item");
        item.setAttribute("jid", jid).setAttribute("subscription", subscription);
        if (!name.empty()) {
            item.setAttribute("name", name);
        }
        query.addChild(item);
    }
    XmppElement iq("iq");
    iq.setAttribute("type", type).setAttribute("id", id);
    if (*from) {
        iq.setAttribute("from", from);
    }
    return iq.addChild(query);
}

TEST(ChatRosterTest, NamesComeFromTheFetchAndTheAccountsOwnPushesOnly) {
    ChatRoster roster;
    const std::string fetchId = ChatRoster::fetchRequest().attribute("id");
    EXPECT_TRUE(roster.takeItems(
        rosterIq("result", fetchId.c_str(), "", {{"ann@chat.example", "Ann"}, {"bob@chat.example", ""}}),
        kOwn));
    EXPECT_EQ(roster.contactRequestText("ann@chat.example"), "Buddy request from Ann <ann@chat.example>");
    EXPECT_EQ(roster.contactRequestText("bob@chat.example"), "Buddy request from bob@chat.example");
    EXPECT_EQ(roster.contactRequestText("eve@chat.example"), "Buddy request from eve@chat.example");

    // Someone else's "push" renames nobody; the account's own does.
    EXPECT_FALSE(
        roster.takeItems(rosterIq("set", "p1", "eve@chat.example/x", {{"ann@chat.example", "Eve"}}), kOwn));
    // Having no sender is not enough for a result: its id must also be that of the fetch.
    EXPECT_FALSE(roster.takeItems(rosterIq("result", "other", "", {{"ann@chat.example", "Eve"}}), kOwn));
    EXPECT_EQ(roster.displayName("ann@chat.example"), "Ann");
    // The item's address carries the resource "/phone", yet the name is found under the bare
    // address.
    EXPECT_TRUE(roster.takeItems(rosterIq("set", "p2", kOwn, {{"eve@chat.example/phone", "Eve"}}), kOwn));
    EXPECT_EQ(roster.displayName("eve@chat.example"), "Eve");
    EXPECT_TRUE(roster.takeItems(rosterIq("set", "p3", "", {{"ann@chat.example", ""}}, "remove"), kOwn));
    EXPECT_EQ(roster.displayName("ann@chat.example"), "ann@chat.example");
}

}  // namespace
}  // namespace vorn::chat
