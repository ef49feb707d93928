// The bar the microblog screens (compose screen and login pages) wear: the project's navigation-bar
// picture with a white title, and the skin's back button when the skin has one.
#pragma once

#include <functional>
#include <memory>

#include "Platform/UI/BarItems.h"
#include "Platform/UI/NavigationBar.h"

namespace vorn::sharekit {

void skinMicroblogBar(platform::NavigationBar& bar);
// A 32 x 32 button of the skin's "back.png" that glows when touched and calls `back`; none when the skin
// has no such picture.
std::shared_ptr<platform::BarButtonItem> microblogBackButton(std::function<void()> back);

}  // namespace vorn::sharekit
