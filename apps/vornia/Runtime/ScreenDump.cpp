#include "apps/vornia/Runtime/ScreenDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "Classes/Screens/ScreenFactory.h"
#include "Library/RShareKit/Sharer/Microblog/LoginPageAnswer.h"
#include "Library/RShareKit/Sharer/Microblog/MicroblogComposeSharer.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/ViewDump.h"
#include "apps/vornia/Runtime/FingerPlace.h"
#include "apps/vornia/Runtime/ScreenNavigation.h"

namespace vorn::runtime {
namespace {

std::string demangledClassName(const platform::ViewController& screen) {
    const char* mangled = typeid(screen).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

// The layer of the window (a view laid directly on it) that holds the view.
const platform::View* layerOf(const platform::Window& window, const platform::View& view) {
    const platform::View* layer = &view;
    while (layer->superview() != nullptr && layer->superview() != &window) {
        layer = layer->superview();
    }
    return layer->superview() == &window ? layer : nullptr;
}

// The screen a person sees in front: the splash while the application starts, or a microblog's login
// or compose page laid over the window, rather than the screen of the window's root they cover.
std::string frontScreenName(platform::Window& window) {
    const platform::ViewController* top = topScreen(window);
    const platform::View* topLayer =
        top && top->isViewLoaded() ? layerOf(window, *top->loadedView()) : nullptr;
    const std::shared_ptr<platform::ViewController> laidOver[] = {sharekit::visibleLoginPage(),
                                                                  sharekit::visibleComposePage()};
    const auto& layers = window.subviews();
    for (auto layer = layers.rbegin(); layer != layers.rend() && layer->get() != topLayer; ++layer) {
        // A page slid out of the window as it closes is no longer in front.
        if (!(*layer)->isVisibleInTree() || !(*layer)->frame().intersects(window.bounds())) {
            continue;
        }
        for (const std::shared_ptr<platform::ViewController>& page : laidOver) {
            if (page && page->isViewLoaded() && page->loadedView()->isDescendantOf(**layer)) {
                return screenClassName(*page);
            }
        }
        if ((*layer)->kind() == "SplashView") {
            return "SplashView";
        }
    }
    return top ? screenClassName(*top) : std::string();
}

}  // namespace

bool isSelectedControl(const platform::View& view) {
    const auto* control = dynamic_cast<const platform::Control*>(&view);
    return control != nullptr && control->isSelected();
}

bool isDisabledControl(const platform::View& view) {
    const auto* control = dynamic_cast<const platform::Control*>(&view);
    return control != nullptr && !control->isEnabled();
}

std::string screenClassName(const platform::ViewController& screen) {
    const auto* named = dynamic_cast<const screens::ClassNamedScreen*>(&screen);
    return named && !named->screenClassName().empty() ? named->screenClassName() : demangledClassName(screen);
}

std::string dumpScreen(platform::Window& window) {
    const std::string front = frontScreenName(window);
    const std::string topLine = front.empty() ? std::string() : "screen " + front;
    return platform::dumpViewTree(window, [&window, &topLine](const platform::View& view) {
        if (&view == &window) {
            return topLine;
        }
        // A selected button (a tick) and a disabled one (greyed) say so: a person sees its state, not only
        // its text.
        std::string words = isSelectedControl(view) ? "selected " : "";
        words += isDisabledControl(view) ? "disabled " : "";
        words += "at " + platform::formatRect(view.convertRect(view.bounds(), nullptr));
        // A view a finger cannot reach says so: a person reading the dump knows what a tap can get to.
        if (const std::string reach = reachRemark(window, view); !reach.empty()) {
            words += " " + reach;
        }
        return words;
    });
}

}  // namespace vorn::runtime
