// What the share kit asks of the running application: whether a message list is on screen (the push
// count), the skin pictures its own screens wear, and the application server's host (which a build's
// microblog settings may name). The application wires them when it installs its screen context and
// settles its hosts; until then the count reads 0, there are no pictures and no host.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Platform/UI/Image.h"

namespace vorn::sharekit {

struct ShareKitSkin {
    // The project's navigation-bar picture, fitted to 320 x 44.
    std::function<platform::ImagePtr()> navigationBackground;
    // A picture of the home layout's skin folder by name.
    std::function<platform::ImagePtr(std::string_view name)> skinImage;
};

class ShareKitHost {
  public:
    static void setPushCountSource(std::function<int()> source);
    static int pushCount();

    static void setSkin(ShareKitSkin skin);
    static platform::ImagePtr navigationBackground();
    static platform::ImagePtr skinImage(std::string_view name);

    static void setServerHost(std::string host);
    static std::string serverHost();
};

}  // namespace vorn::sharekit
