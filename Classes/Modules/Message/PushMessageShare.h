// What a message's share carries: its title made plain, and a text of at most 140 units that ends in
// the application's text and the download links, the message being cut short to leave them room.
#pragma once

#include <string>

namespace vorn {

struct PushMessageShare {
    std::string title;
    std::string content;
};

// `appText` is the application's line ("SHARE_APP_STRING3" with the display name), `link` the download
// text (empty when there is none).
PushMessageShare pushMessageShare(const std::string& title, const std::string& body,
                                  const std::string& appText, const std::string& link);

}  // namespace vorn
