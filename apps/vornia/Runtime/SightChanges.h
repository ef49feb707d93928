// What a touch changed in sight, for a tap that no control or recogniser took but a view hearing raw
// touches did (a slideshow's page that hides and shows its bars): the views that went out of sight or came
// into it, each named by the outermost view that changed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/Window.h"

namespace vorn::runtime {

class SightChanges {
  public:
    // Notes which views of the window are in sight now.
    explicit SightChanges(platform::Window& window);
    // "it hid View \"返回\" and View \"上一张\"", "it showed …", both joined by "; ", or "nothing on screen
    // changed".
    std::string since(platform::Window& window) const;

  private:
    struct Seen {
        std::weak_ptr<const platform::View> view;
        bool inSight;
    };
    std::vector<Seen> seen_;
};

}  // namespace vorn::runtime
