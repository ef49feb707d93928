// The buttons of the callout bubbles: the arrow on the right and the position button on the left,
// each standing 8 points above the bubble's vertical centre.
#pragma once

#include <memory>

#include "Platform/UI/Button.h"

namespace vorn {

std::shared_ptr<platform::Button> makeArrowButton(double side);
std::shared_ptr<platform::Button> makePositionButton(double side);
// 8 points in from the right edge of a bubble of that size.
void placeOnRightEdge(platform::Button& button, double bubbleWidth, double bubbleHeight);
// At `left`, in a bubble of that height.
void placeAtLeft(platform::Button& button, double left, double bubbleHeight);

}  // namespace vorn
