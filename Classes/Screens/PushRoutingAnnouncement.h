// What the application did with a push it received, announced when its routing has ended, so that
// whoever plays the device from outside (the console) can say where the push went: nothing on the
// screen shows a push that no tab takes, or one stored while a message list is open.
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
        List,          // its list opened at once
        ListOpen,      // neither: a message list is open, which hears of the push
        NoListScreen,  // nothing: no screen of the list's name exists
    };

    Route route = Route::NoTab;
    std::string tabId;
    std::string tabTitle;
    std::string module;
    // A stored push whose row could not be written yet: its table holds it in memory until it can.
    bool heldUnwritten = false;
    Showing showing = Showing::Prompt;
};

void announcePushRouted(const PushRouted& routed);

}  // namespace vorn::screens
