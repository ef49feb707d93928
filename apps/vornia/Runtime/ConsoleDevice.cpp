// The console's commands for the device and what it shows: turning the device, ending the loads of the
// web pages on screen and telling the video players on screen how their video came (nothing is fetched
// here, so a page loads and a video plays when the person says so).
#include <functional>
#include <map>
#include <string_view>

#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/MoviePlayerController.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/WebView.h"
#include "Platform/UI/Window.h"
#include "apps/vornia/Runtime/Console.h"

namespace vorn::runtime {
namespace {

// Hands every view of that kind shown in the key window to `act`; answers how many it acted on.
template <typename ViewKind>
int forEachShown(std::string_view kind, const std::function<bool(ViewKind&)>& act) {
    const std::shared_ptr<platform::Window>& window = platform::Application::shared().keyWindow();
    int acted = 0;
    if (window) {
        for (platform::View* view : platform::findViewsByKind(*window, kind)) {
            auto* shown = dynamic_cast<ViewKind*>(view);
            acted += shown != nullptr && act(*shown) ? 1 : 0;
        }
    }
    return acted;
}

std::string_view interfaceWord(platform::InterfaceOrientation orientation) {
    switch (orientation) {
        case platform::InterfaceOrientation::Portrait:
            return "portrait";
        case platform::InterfaceOrientation::PortraitUpsideDown:
            return "portrait upside down";
        case platform::InterfaceOrientation::LandscapeLeft:
        case platform::InterfaceOrientation::LandscapeRight:
            break;
    }
    return "landscape";
}

// Why the interface did not take the device's way: the screen in front shows in one way only, or does
// not turn now. Asks only what the screen shows in: asking it whether it turns may make it act.
std::string whyTheScreenStays(const platform::ViewController* front) {
    using Mask = platform::InterfaceOrientationMask;
    const unsigned supported = front != nullptr ? front->supportedInterfaceOrientations() : 0;
    if (supported != 0 && (supported & Mask::Landscape) == 0) {
        return "the screen on top is portrait only";
    }
    if (supported != 0 && (supported & (Mask::Portrait | Mask::PortraitUpsideDown)) == 0) {
        return "the screen on top is landscape only";
    }
    return "the screen on top does not turn now";
}

}  // namespace

void Console::rotate(const ConsoleCommand& command) {
    static const std::map<std::string, platform::DeviceOrientation, std::less<>> orientations = {
        {"portrait", platform::DeviceOrientation::Portrait},
        {"landscape", platform::DeviceOrientation::LandscapeLeft}};
    const auto found =
        command.arguments.size() == 1 ? orientations.find(command.arguments[0]) : orientations.end();
    if (found == orientations.end()) {
        fail("rotate needs portrait or landscape");
        return;
    }
    // The answer tells the device's way (what rotate sets) from the interface's (what the screen does),
    // and the window the interface shows in.
    platform::Device& device = platform::Device::currentDevice();
    const platform::InterfaceOrientation before = device.interfaceOrientation();
    device.rotate(found->second);
    settle();
    const platform::InterfaceOrientation after = device.interfaceOrientation();
    std::string answer = "held " + found->first + "; the screen " +
                         (after != before ? "turns to " : "stays in ") + std::string(interfaceWord(after));
    if (after != platform::interfaceOrientationFor(found->second)) {
        answer += " (" + whyTheScreenStays(platform::frontScreen()) + ")";
    }
    if (const std::shared_ptr<platform::Window>& window = platform::Application::shared().keyWindow()) {
        // The window as a person sees it: an interface turned on its side shows it wider than high (the
        // places `screen` gives stay those of the upright window).
        const platform::Size upright = window->bounds().size;
        const bool sideways = interfaceWord(after) == "landscape";
        answer += ", the window " + platform::formatNumber(sideways ? upright.height : upright.width) +
                  " × " + platform::formatNumber(sideways ? upright.width : upright.height);
    }
    say(answer);
}

void Console::load(const ConsoleCommand& command) {
    const bool fails = command.arguments.size() == 1 && command.arguments[0] == "fail";
    if (!command.arguments.empty() && !fails) {
        fail("load takes nothing, or fail");
        return;
    }
    const int ended = forEachShown<platform::WebView>("WebView", [fails](platform::WebView& web) {
        if (!web.isLoading()) {
            return false;
        }
        fails ? web.failLoad("the page could not be loaded") : web.finishLoad();
        return true;
    });
    settle();
    say(ended == 0 ? std::string("no page is loading")
                   : platform::format("%d page(s) %@", ended, fails ? "failed" : "loaded"));
}

void Console::video(const ConsoleCommand& command) {
    const std::string what = command.arguments.size() == 1 ? command.arguments[0] : std::string();
    if (what != "ready" && what != "end" && what != "fail") {
        fail("video needs ready, end or fail");
        return;
    }
    const int told = forEachShown<platform::MoviePlayerView>(
        "MoviePlayerView", [&what](platform::MoviePlayerView& picture) {
            platform::MoviePlayerController* player = picture.player();
            if (player == nullptr) {
                return false;
            }
            if (what == "ready") {
                player->reportLoadState(platform::MovieLoadState::Playable |
                                        platform::MovieLoadState::PlaythroughOK);
            } else if (what == "end") {
                player->finishPlayback();
            } else {
                player->failPlayback("the video could not be loaded");
            }
            return true;
        });
    settle();
    say(told == 0 ? std::string("no video is showing") : platform::format("%d video(s): %@", told, what));
}

}  // namespace vorn::runtime
