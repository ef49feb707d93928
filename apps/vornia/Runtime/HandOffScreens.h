// The screens through which the application hands the person over to the system or a service (the mail
// and text-message composers, the picture picker, a microblog's login page, the camera reader laid over the
// window), and the console's command that answers each as the person would. The console names them as they
// come and when `back` finds no way out of one. The trip handed to the map service's navigation
// application travels in its URL, escaped: the console names it in words too, as it names the one the
// maps application takes.
#pragma once

#include <optional>
#include <string>

#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"

namespace vorn::runtime {

struct HandOffScreen {
    std::string noun;     // "the text-message composer"
    std::string content;  // what it holds, as an answer quotes it ("" when nothing is worth telling)
    std::string answers;  // "compose sent|failed|cancelled"

    // "opened the text-message composer: \"…\" (it waits for compose sent|failed|cancelled)"
    std::string opened() const;
};

// None for a screen of the application's own. The camera reader is named while it lies on a window.
std::optional<HandOffScreen> handOffScreen(const platform::ViewController& screen);
// The camera reader, when `view` is part of it: left by what the camera sees, or by a button laid over it
// ("scan FILE, or tap 取消"). None for any other view.
std::optional<HandOffScreen> handOffReader(platform::Window& window, const platform::View& view);
// What `view` is part of that lies over the application's screens and waits for the person: the camera
// reader, a hand-off screen in front (a picker, a composer, a login page), or the player turned full screen
// while the device is held landscape (left by "rotate portrait"). None for any other view.
std::optional<HandOffScreen> handOffCovering(platform::Window& window, const platform::View& view);
// The one of those in front of the whole window; none when the application's own screens are in front.
std::optional<HandOffScreen> handOffInFront(platform::Window& window);

// The trip of a URL that opens the map service's navigation application on a route ("baidumap://map/
// direction?origin=…&destination=…"), as a person reads it: `"我的位置" to "湖滨路 18 号"
// (30.259000,120.164000), driving`. None for any other URL.
std::optional<std::string> navigationTrip(std::string_view url);

}  // namespace vorn::runtime
