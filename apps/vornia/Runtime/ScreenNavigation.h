// Going back, as a person would: the front-most navigation stack's back button when it shows one,
// else a pop, else the dismissal of a presented screen.
#pragma once

#include <memory>
#include <string>

#include "Platform/UI/ViewController.h"

namespace vorn::runtime {

// Answers what happened ("tapped the back button", "popped", "dismissed"), or the empty text when there
// is nothing to go back from.
std::string goBack(platform::ViewController& root);

// Pushes `screen` on the front-most navigation stack, as a screen that opens another would; false when
// no stack is showing.
bool pushOnFrontStack(platform::ViewController& root, std::shared_ptr<platform::ViewController> screen);

}  // namespace vorn::runtime
