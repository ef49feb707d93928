// What the share kit asks of the running application: whether a message list is on screen (the push
// count), the skin its own screens wear (the bar's picture and the way back), and the application
// server's host (which a build's microblog settings may name). The application wires them when it
// installs its screen context and settles its hosts; until then the count reads 0, there is no picture,
// no back button and no host.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UI/BarItems.h"
#include "Platform/UI/Image.h"

namespace vorn::sharekit {

struct ShareKitSkin {
    // The project's navigation-bar picture, fitted to 320 x 44.
    std::function<platform::ImagePtr()> navigationBackground;
    // The application's back button for a bar, calling the action given: the skin's picture, or the
    // back text when the skin has none.
    std::function<std::shared_ptr<platform::BarButtonItem>(std::function<void()> action)> backButton;
};

class ShareKitHost {
  public:
    static void setPushCountSource(std::function<int()> source);
    static int pushCount();

    static void setSkin(ShareKitSkin skin);
    static platform::ImagePtr navigationBackground();
    static std::shared_ptr<platform::BarButtonItem> backButton(std::function<void()> action);

    static void setServerHost(std::string host);
    static std::string serverHost();
};

}  // namespace vorn::sharekit
