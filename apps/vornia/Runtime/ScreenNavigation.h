// Going back, as a person would: the back button of the front-most navigation bar on screen (a stack's,
// or the bar of a page laid over the window, like a share's compose page), or else of the top bar a
// screen draws itself (the button at its left end), pressed where a finger would press it, never through
// an alert or a page that covers it. Nothing else goes back: a screen that shows no back button stays. The
// left button of a screen at the bottom of a stack that was not presented is no back button (the home page's
// "扫一扫", a drawer's menu button): there is nothing to go back to.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/UI/Window.h"

namespace vorn::runtime {

// Answers what happened ("tapped the back button") or why nothing did ("there is nothing to go back to",
// "the screen shows no back button: nothing went back", "the back button is covered by the alert ...:
// nothing went back"); where there is no back button, it names the buttons the bar offers instead when
// they may be the way out, or, on a composer or a picker, the answer it waits for; under the camera reader,
// a picker or the player turned full screen, the answers that leave it.
std::string goBack(platform::Window& window);

// For a view of the tab bar that the pushed screens of the front stack keep out of sight: how many times
// `back` brings it into view, the back button being there for a finger now. None for any other view.
std::optional<int> backsBringingIntoSight(platform::Window& window, const platform::View& view);

// For a view of the tab bar that the first screen of its stack slid out of sight (the chat of some home
// layouts): the buttons its bar offers, which bring the tab bar back ("[unexpand.png]"); "" otherwise.
std::string barButtonsShowingTabBar(platform::Window& window, const platform::View& view);

// Pushes `screen` on the front-most navigation stack, as a screen that opens another would; false when
// no stack is showing.
bool pushOnFrontStack(platform::ViewController& root, std::shared_ptr<platform::ViewController> screen);

// The screen a person sees on top: the front-most presented screen, or the top of the navigation stack
// that shows in it; none without a root screen.
platform::ViewController* topScreen(platform::Window& window);

}  // namespace vorn::runtime
