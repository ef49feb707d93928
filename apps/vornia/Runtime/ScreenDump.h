// What the console's `screen` prints: the key window's visible tree (Platform/UI/ViewDump.h), its first
// line naming the screen in front (the splash, a microblog's login page laid over the window, else the
// class of the screen on top), each view's line ending with its place in the window
// ("at (x,y,w,h)", in the points `tap at X Y` takes, scroll offsets counted), after "selected" for a
// selected control and "disabled" for one a tap does nothing on, and, for a view a finger cannot reach,
// why ("clipped" or "covered"). A button's picture is the one of its state.
#pragma once

#include <string>

#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"

namespace vorn::runtime {

std::string dumpScreen(platform::Window& window);

// Whether the view is a control in its selected state (a ticked box).
bool isSelectedControl(const platform::View& view);
// Whether the view is a control that is not enabled (the kind already chosen): taps do nothing on it.
bool isDisabledControl(const platform::View& view);

// The class a screen was made as: the name it was created under, else its C++ class without namespaces.
std::string screenClassName(const platform::ViewController& screen);

}  // namespace vorn::runtime
