/*
 * Puts into words what became of a push. The payload's size is judged apart from its routing,
 * which is told from the announced route; only a stored push goes on to say where its message is
 * kept and what the person was shown. Nothing here stores or shows anything: the texts follow the
 * fields of the announcement, so those must be filled in before it is passed here.
 */
#include "apps/vornia/Runtime/PushRouteAnswer.h"

#include "Classes/Modules/Message/PushMessageListViewController.h"
#include "Platform/Foundation/LogEscape.h"

namespace vorn::runtime {
namespace {

using Route = screens::PushRouted::Route;
using Showing = screens::PushRouted::Showing;

constexpr const char* kNothingKept = "; nothing was stored or shown";
// Ends in "the list of " because each use adds the quoted tab title and then its own ending.
constexpr const char* kListOpen =
    "no prompt asked and no list opened, since a message list is open: the list of ";

std::string quoted(const std::string& text) {
    return platform::quotedText(text);
}

std::string tabOf(const screens::PushRouted& routed) {
    return "the tab " + quoted(routed.tabTitle) + " (" + routed.module + ")";
}

// heldOnDisk and heldFile matter only when heldUnwritten is set; otherwise the message counts as
// stored in its table. The two held cases differ in whether the message outlasts the run.
std::string keptIn(const screens::PushRouted& routed) {
    const std::string messages = "the messages of " + quoted(routed.tabTitle);
    if (!routed.heldUnwritten) {
        return "stored in " + messages;
    }
    if (routed.heldOnDisk) {
        return "kept for " + messages + " in " + routed.heldFile +
               " of the data folder (their table takes no write now: it is written there once it does, at "
               "the "
               "next start at the latest)";
    }
    return "kept in memory only with " + messages +
           " (neither their table nor the data folder takes a write now: it is written once the table takes "
           "one, and lost if the run ends first)";
}

std::string shownAs(const screens::PushRouted& routed) {
    // There is no default, so a compiler that checks switches over enums can point out a new value
    // left without words; the empty string after the switch covers a value outside the enum.
    switch (routed.showing) {
        case Showing::Prompt:
            return "a prompt asks whether to open their list";
        case Showing::PromptShows:
            return "the prompt already showing asks whether to open their list (no other is raised)";
        case Showing::List:
            return "their list opened";
        case Showing::ListOpen:
            return kListOpen + quoted(routed.tabTitle) + " on screen shows it";
        case Showing::ListUnheard:
            return kListOpen + quoted(routed.tabTitle) + " shows it when it is next opened";
        case Showing::ListUnread:
            return kListOpen + quoted(routed.tabTitle) + " on screen cannot read its messages now and says " +
                   kMessagesUnreadableText + ": it shows them, this one with them, once they read";
        case Showing::NoListScreen:
            return "nothing was shown: the application has no screen for their list";
    }
    return {};
}

}  // namespace

std::optional<std::string> pushRefusal(const platform::Dictionary& payload) {
    // The size is that of the payload written out as JSON, not its number of entries. A payload of
    // exactly 4096 bytes is taken, one of 4097 refused.
    const std::size_t size = payload.dump().size();
    if (size <= kLongestPushPayload) {
        return std::nullopt;
    }
    return "the push's payload is " + std::to_string(size) + " bytes of JSON, more than the " +
           std::to_string(kLongestPushPayload) +
           " a push carries: the push service refuses it, and nothing reached the application";
}

std::string pushRouteAnswer(const screens::PushRouted& routed) {
    switch (routed.route) {
        case Route::NoTab:
            // An empty tabID gets its own words, since quoting it would not tell that the push
            // named no tab.
            return (routed.tabId.empty()
                        ? std::string("the push names no tab (its \"tabID\" is missing or empty)")
                        : "no tab of the application takes tabID " + quoted(routed.tabId)) +
                   kNothingKept;
        case Route::NotTaken:
            return tabOf(routed) + " takes no pushes" + kNothingKept;
        case Route::BadgeOnly:
            return tabOf(routed) + " keeps no pushes: only the application's badge was set" + kNothingKept;
        case Route::Chat:
            return "handed to the chat of " + tabOf(routed) + "; the message centre stores nothing of it";
        case Route::Stored:
            // The only route that reads the `held` fields and `showing`; the others return without
            // looking at them.
            return keptIn(routed) + "; " + shownAs(routed);
    }
    return {};
}

std::string broughtForwardAnswer(const screens::BroughtForward& forward) {
    // Without an entry title only the tab came forward, and `opened` is not consulted.
    if (forward.entryTitle.empty()) {
        return "brought the tab " + quoted(forward.tabTitle) + " forward";
    }
    return forward.opened ? "opened " + quoted(forward.entryTitle) + " on the tab " + quoted(forward.tabTitle)
                          : quoted(forward.entryTitle) + " opens on the tab " + quoted(forward.tabTitle) +
                                " in a moment";
}

}  // namespace vorn::runtime
