// Going back, as a person would: the front-most navigation stack's back button when it shows one,
// else a pop, else the dismissal of a presented screen.
#pragma once

#include <string>

#include "Platform/UI/ViewController.h"

namespace vorn::runtime {

// Answers what happened ("tapped the back button", "popped", "dismissed"), or the empty text when there
// is nothing to go back from.
std::string goBack(platform::ViewController& root);

}  // namespace vorn::runtime
