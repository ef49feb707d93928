// Going back, as a person would: the front-most navigation stack's back button when it shows one,
// else a pop, else the dismissal of a presented screen; never through an alert that covers the way.
// The left button of a screen at the bottom of a stack that was not presented is no back button (the
// home page's "扫一扫", a drawer's menu button): there is nothing to go back to.
#pragma once

#include <memory>
#include <string>

#include "Platform/UI/Window.h"

namespace vorn::runtime {

// Answers what happened ("tapped the back button", "popped", "dismissed") or why nothing did ("there is
// nothing to go back to", "the back button is covered by the alert ...: nothing went back").
std::string goBack(platform::Window& window);

// Pushes `screen` on the front-most navigation stack, as a screen that opens another would; false when
// no stack is showing.
bool pushOnFrontStack(platform::ViewController& root, std::shared_ptr<platform::ViewController> screen);

// The screen a person sees on top: the front-most presented screen, or the top of the navigation stack
// that shows in it; none without a root screen.
platform::ViewController* topScreen(platform::Window& window);

}  // namespace vorn::runtime
