// What the application did with a push it received, announced when its routing has ended, so that
// whoever plays the device from outside (the console) can say where the push went: nothing on the
// screen shows a push that no tab takes, or one stored while a message list is open. What a message for
// a tab (a push, or one of the chat's) brings forward is announced as it comes: the tab, and the entry of
// the "More" page that opens on it a moment later.
#pragma once

#include <string>

namespace vorn::screens {

// Posted with a `PushRouted` as its object.
inline constexpr const char* kPushRoutedNotification = "VornPushRoutedNotification";

struct PushRouted {
    enum class Route {
        NoTab,      // no visible tab has the push's tab id
        NotTaken,   // its tab's module takes no pushes
        BadgeOnly,  // its module only sets the application's badge (user feedback, the other chat form)
        Chat,       // handed to the chat (the chat and form modules)
        Stored,     // kept in its module's messages
    };
    // How a stored push was shown.
    enum class Showing {
        Prompt,        // a prompt asks whether to open its list
        PromptShows,   // the prompt a push before it raised still shows, and stands for this one too
        List,          // its list opened at once
        ListOpen,      // neither: a message list is open, and the push's list is open and takes it
        ListUnheard,   // neither: a message list is open, but no open list of the push's takes it now
        ListUnread,    // neither: the push's list is open but cannot read its messages now, and says so
        NoListScreen,  // nothing: no screen of the list's name exists
    };

    Route route = Route::NoTab;
    std::string tabId;
    std::string tabTitle;
    std::string module;
    // A stored push whose row could not be written yet: its table holds it until it can, in memory and,
    // unless that file could not be written either, in the data folder (`heldOnDisk`).
    bool heldUnwritten = false;
    bool heldOnDisk = false;
    std::string heldFile;  // the file that keeps it, in the data folder
    Showing showing = Showing::Prompt;
};

void announcePushRouted(const PushRouted& routed);

// Posted by a message list that has just read its messages again on hearing of a push, with the table it
// lists (a `const PushMessageTable*`) as its object: the push of that table is on screen, unless its user
// info holds `kPushListReadKey` false (the messages could not be read, which the list says instead). A
// list that stopped listening (a tab was tapped over it) shows the push only once it opens again.
inline constexpr const char* kPushListReloadedNotification = "VornPushListReloadedNotification";
inline constexpr const char* kPushListReadKey = "read";

// Posted with a `BroughtForward` as its object.
inline constexpr const char* kBroughtForwardNotification = "VornBroughtForwardNotification";

struct BroughtForward {
    std::string tabTitle;    // the tab brought forward, or the one an entry opens on
    std::string entryTitle;  // the entry of the "More" page opening on that tab; "" for the tab alone
    bool opened = false;     // the entry opened now; false while it opens a moment later
};

void announceBroughtForward(const BroughtForward& forward);

}  // namespace vorn::screens
