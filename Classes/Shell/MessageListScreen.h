// What the shell tells the message lists it opens for a push: they are shown without the tab bar.
#pragma once

#include <string>

namespace vorn {

class HideTabBarReceiver {
  public:
    virtual ~HideTabBarReceiver() = default;
    // The shell passes the text "hide".
    virtual void setHideTabBar(const std::string& hide) = 0;
};

}  // namespace vorn
