// The mall's colours and the hairline rules its rows and panels draw.
#pragma once

#include <memory>

#include "Platform/UI/View.h"

namespace vorn::mall {

platform::Color ruleGrey();      // "#d0d0d0": rules, separators and panel borders
platform::Color orange();        // "#ff5000": the pay and submit buttons
platform::Color blue();          // "#0477b7": the cash-on-delivery and pay-again buttons
platform::Color shippedGreen();  // "#7AC275": the shipped and paid words
platform::Color cancelRed();     // the cancel button

// A rule of the grey, added to `parent`.
std::shared_ptr<platform::View> addRule(platform::View& parent, const platform::Rect& frame);
// A button's corners of radius 3 and a 1-point border of the colour.
void outlineButton(platform::View& button, const platform::Color& colour);

}  // namespace vorn::mall
