// The texts the last `screen` showed, view by view. Between two commands the screen goes on changing
// by itself (a banner's timer turns its page, and its caption with it): a text `screen` showed that no
// view shows by the time a gesture names it is refused with what its view shows now, so a person sees
// why a text just read is gone.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/Window.h"

namespace vorn::runtime {

class ShownTexts {
  public:
    // Notes every view with a text on the window, as `screen` shows it now.
    void remember(platform::Window& window);
    // Why the text, which no view shows now, is gone: "the Label at (13,278,220,21) showed it in the last
    // screen and shows \"茶具展\" since"; "" when no view the last screen showed with it is still shown.
    std::string whyGone(const platform::Window& window, std::string_view text) const;

  private:
    struct Shown {
        std::weak_ptr<const platform::View> view;
        std::string text;
    };
    std::vector<Shown> shown_;
};

}  // namespace vorn::runtime
