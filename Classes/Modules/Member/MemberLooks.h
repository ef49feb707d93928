// What the member screens share in their looks: the grey "#bdbcbd" of every frame and separator, framed
// boxes, and a button titled alike in its normal and highlighted states.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UI/Button.h"
#include "Platform/UI/Color.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

namespace vorn::member {

platform::Color frameColor();
// Rounds the view's corners and draws a border of `width` in the frame colour.
void frameView(platform::View& view, double cornerRadius, double borderWidth);
// A line `height` points high across the box at `y`, in the frame colour.
std::shared_ptr<platform::View> separatorLine(double width, double y, double height);
// A picture button on the left of the screen's navigation bar, in place of its back item; nothing when
// there is no picture.
void installPictureBackButton(platform::ViewController& screen, platform::ImagePtr picture,
                              const platform::Rect& frame, std::function<void()> action);
// A button whose title stands in both the normal and the highlighted state.
void setButtonTitle(platform::Button& button, const std::string& title);

}  // namespace vorn::member
