// Going back, as a person would: the front-most navigation stack's back button when it shows one,
// else a pop, else the dismissal of a presented screen.
#pragma once

#include <string>

#include "Platform/UI/ViewController.h"

namespace vorn::runtime {

// Answers what happened ("tapped the back button", "popped", "dismissed"), or the empty text when there
// is nothing to go back from.
std::string goBack(platform::ViewController& root);

// Pushes the screen registered under `className` on the front-most navigation stack, as a screen that
// opens another would. Answers what happened, or the empty text when there is no stack to push on;
// false in `known` when no screen is registered under the name.
std::string openScreen(platform::ViewController& root, const std::string& className, bool& known);

}  // namespace vorn::runtime
