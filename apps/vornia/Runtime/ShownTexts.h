// The texts the last `screen` showed, or `wait until` found, view by view. Between two commands the
// screen goes on changing by itself (a banner's timer turns its page, and its caption with it): a text
// shown then that no view shows by the time a gesture names it is refused with what its view shows now,
// so a person sees why a text just read or waited for is gone.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/Window.h"

namespace vorn::runtime {

class ShownTexts {
  public:
    // Notes every view with a text on the window as it shows now; `when` says when in the answers of
    // whyGone ("in the last screen").
    void remember(platform::Window& window, std::string when);
    // Why the text, which no view shows now, is gone: "the Label at (13,278,220,21) showed it in the last
    // screen and shows \"茶具展\" since"; "" when no view that showed it then is still shown.
    std::string whyGone(const platform::Window& window, std::string_view text) const;

  private:
    struct Shown {
        std::weak_ptr<const platform::View> view;
        std::string text;
    };
    std::vector<Shown> shown_;
    std::string when_;
};

}  // namespace vorn::runtime
