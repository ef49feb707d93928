#include "apps/vornia/Runtime/ScreenNavigation.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "Classes/Screens/BackButton.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/BarItems.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/ViewDump.h"
#include "apps/vornia/Runtime/FingerPlace.h"
#include "apps/vornia/Runtime/HandOffScreens.h"

namespace vorn::runtime {
namespace {

constexpr double kStatusBarHeight = 20;
constexpr double kBackButtonReach = 80;  // from the window's left edge

platform::ViewController& frontmost(platform::ViewController& controller) {
    platform::ViewController* current = &controller;
    while (current->presentedViewController()) {
        current = current->presentedViewController().get();
    }
    return *current;
}

// The deepest navigation stack that is on screen.
platform::NavigationController* visibleNavigation(platform::ViewController& controller) {
    if (auto* navigation = dynamic_cast<platform::NavigationController*>(&controller)) {
        platform::ViewController* top = navigation->topViewController();
        platform::NavigationController* deeper = top ? visibleNavigation(*top) : nullptr;
        return deeper ? deeper : navigation;
    }
    if (auto* tabs = dynamic_cast<platform::TabBarController*>(&controller)) {
        platform::ViewController* selected = tabs->selectedViewController();
        return selected ? visibleNavigation(*selected) : nullptr;
    }
    const auto& children = controller.childViewControllers();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->isShowing()) {
            if (platform::NavigationController* found = visibleNavigation(**child)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The front-most navigation bar a person sees: a stack's, or the bar of a page laid over the window.
platform::NavigationBar* frontBar(platform::Window& window) {
    const auto bars = platform::findViews(window, [&window](const platform::View& view) {
        return dynamic_cast<const platform::NavigationBar*>(&view) != nullptr && view.isVisibleInTree() &&
               !reachablePart(window, view).shown.isEmpty();
    });
    return bars.empty() ? nullptr : static_cast<platform::NavigationBar*>(bars.back());
}

// The navigation stack in (or presented from) `controller` whose bar `bar` is; none for a bar of its own.
platform::NavigationController* stackOfBar(platform::ViewController& controller,
                                           const platform::NavigationBar& bar) {
    std::vector<platform::ViewController*> inside;
    if (auto* navigation = dynamic_cast<platform::NavigationController*>(&controller)) {
        if (&navigation->navigationBar() == &bar) {
            return navigation;
        }
        for (const auto& screen : navigation->viewControllers()) {
            inside.push_back(screen.get());
        }
    } else if (auto* tabs = dynamic_cast<platform::TabBarController*>(&controller)) {
        for (const auto& tab : tabs->viewControllers()) {
            inside.push_back(tab.get());
        }
    }
    for (const auto& child : controller.childViewControllers()) {
        inside.push_back(child.get());
    }
    if (const auto& presented = controller.presentedViewController()) {
        inside.push_back(presented.get());
    }
    for (platform::ViewController* screen : inside) {
        if (platform::NavigationController* found = stackOfBar(*screen, bar)) {
            return found;
        }
    }
    return nullptr;
}

// How an answer names a bar button, as `tap` takes it: its text, else its picture as `screen` writes it.
std::string buttonName(const platform::View& view) {
    if (view.displayedText().empty() && !view.pictureName().empty()) {
        return "[" + view.pictureName() + "]";
    }
    return nameTouched(view);
}

// The buttons at the ends of the bar, as an answer names them ("[unexpand.png]", "\"取消\""); "" for none.
std::string barButtons(const platform::NavigationBar* bar) {
    std::vector<std::string> names;
    for (const platform::View* button :
         {bar ? bar->leftItemView() : nullptr, bar ? bar->rightItemView() : nullptr}) {
        if (button != nullptr && button->isVisibleInTree()) {
            names.push_back(buttonName(*button));
        }
    }
    return platform::join(names, " and ");
}

// The tab bars in the view tree, shown or not.
void collectTabBars(const platform::View& view, std::vector<const platform::View*>& tabBars) {
    if (view.kind().ends_with("TabBar")) {
        tabBars.push_back(&view);
    }
    for (const auto& subview : view.subviews()) {
        collectTabBars(*subview, tabBars);
    }
}

// Whether the window has a tab bar and every one is hidden or slid out of sight.
bool tabBarOutOfSight(platform::Window& window) {
    std::vector<const platform::View*> tabBars;
    collectTabBars(window, tabBars);
    return !tabBars.empty() && std::ranges::all_of(tabBars, [&window](const platform::View* tabBar) {
        return !tabBar->isVisibleInTree() || reachablePart(window, *tabBar).shown.isEmpty();
    });
}

// The front-most button a finger reaches that `matches`.
platform::View* frontReachableButton(
    platform::Window& window,
    const std::function<bool(const platform::View&, const platform::Rect&)>& matches) {
    const auto buttons = platform::findViews(window, [&window, &matches](const platform::View& view) {
        if (dynamic_cast<const platform::Button*>(&view) == nullptr || !view.isVisibleInTree()) {
            return false;
        }
        const platform::Rect reachable = reachablePart(window, view).reachable;
        return !reachable.isEmpty() && matches(view, reachable);
    });
    return buttons.empty() ? nullptr : buttons.back();
}

// A screen that draws a top bar of its own (a view, not a navigation bar) has its back button there: the
// one dressed as every back button is, wherever the bar puts it; else, for a button of the screen's own
// dressing, the one at the bar's left end, where a person looks for it.
platform::View* topBarBackButton(platform::Window& window) {
    if (platform::View* dressed =
            frontReachableButton(window, [](const platform::View& view, const platform::Rect&) {
                return screens::wearsBackDressing(view);
            })) {
        return dressed;
    }
    const platform::Rect leftEnd{0, kStatusBarHeight, kBackButtonReach, platform::NavigationBar::kHeight};
    return frontReachableButton(window, [&leftEnd](const platform::View&, const platform::Rect& reachable) {
        return leftEnd.contains(reachable.center());
    });
}

// What `back` answers when something covers the back button: what covers it, and for the camera reader
// the answers that leave it.
std::string coveredBackButton(platform::Window& window, const Landing& landing) {
    const std::string covered = "the back button is covered by ";
    if (landing.hit == nullptr) {
        return covered + "nothing that shows: nothing went back";
    }
    if (const auto handOff = handOffCovering(window, *landing.hit)) {
        return covered + handOff->noun + ": it waits for " + handOff->answers + "; nothing went back";
    }
    return covered + nameCover(*landing.hit, *landing.named) + ": nothing went back";
}

// The way back a person finds on the front screen: the back button (none when it shows none), and whether
// the screen is the first of its stack with nothing to go back to.
struct BackWay {
    platform::NavigationBar* bar = nullptr;
    platform::View* button = nullptr;
    bool firstScreen = false;
};

BackWay findBackWay(platform::Window& window) {
    platform::ViewController& root = *window.rootViewController();
    platform::ViewController& front = frontmost(root);
    BackWay way{frontBar(window)};
    // The left button of a stack's first screen leads back only when the stack was presented; a bar of a
    // page's own (laid over the window) leads back from that page.
    const platform::NavigationController* stack = way.bar ? stackOfBar(root, *way.bar) : nullptr;
    const bool leadsBack = way.bar != nullptr && (stack == nullptr || stack->viewControllers().size() > 1 ||
                                                  (&front != &root && stackOfBar(front, *way.bar) == stack));
    way.button = leadsBack ? way.bar->leftItemView() : nullptr;
    const platform::NavigationController* shown = visibleNavigation(front);
    way.firstScreen =
        !leadsBack && &front == &root && (shown == nullptr || shown->viewControllers().size() <= 1);
    if (way.button == nullptr && !way.firstScreen) {
        way.button = topBarBackButton(window);
    }
    if (way.button != nullptr && !way.button->isVisibleInTree()) {
        way.button = nullptr;
    }
    return way;
}

bool insideTabBar(const platform::View& view) {
    for (const platform::View* up = &view; up != nullptr; up = up->superview()) {
        if (up->kind().ends_with("TabBar")) {
            return true;
        }
    }
    return false;
}

// How many screens must leave the stack before it no longer hides the bottom bar: it shows again once
// the stack is down to its first screen, or to screens none of which hides it. None when the stack does
// not hide it.
std::optional<int> popsShowingBottomBar(const platform::NavigationController& stack) {
    if (!stack.hidesBottomBar()) {
        return std::nullopt;
    }
    const auto& screens = stack.viewControllers();
    const auto firstHiding =
        std::ranges::find_if(screens, [](const auto& screen) { return screen->hidesBottomBarWhenPushed(); });
    const std::ptrdiff_t kept = std::max<std::ptrdiff_t>(1, firstHiding - screens.begin());
    return static_cast<int>(std::ssize(screens) - kept);
}

}  // namespace

std::string goBack(platform::Window& window) {
    const BackWay way = findBackWay(window);
    if (way.button != nullptr) {
        const Landing landing = landOn(window, *way.button);
        if (!landing.reachesNamed()) {
            return coveredBackButton(window, landing);
        }
        platform::tapAt(window, landing.point);
        return "tapped the back button";
    }
    const std::string offers = barButtons(way.bar);
    if (way.firstScreen) {
        // With the tab bar slid away (the chat of some home layouts), the bar's buttons are the way out.
        return tabBarOutOfSight(window) && !offers.empty()
                   ? "there is nothing to go back to; the tab bar is out of sight, and the bar offers " +
                         offers
                   : "there is nothing to go back to";
    }
    // A composer or a picker is left by the person's answer there, which the console names.
    if (const platform::ViewController* top = topScreen(window)) {
        if (const auto handOff = handOffScreen(*top)) {
            return handOff->noun + " shows no back button: it waits for " + handOff->answers +
                   "; nothing went back";
        }
    }
    return "the screen shows no back button: nothing went back" +
           (offers.empty() ? "" : "; the bar offers " + offers);
}

std::optional<int> backsBringingIntoSight(platform::Window& window, const platform::View& view) {
    const auto& root = window.rootViewController();
    if (!root || root->presentedViewController() || !insideTabBar(view)) {
        return std::nullopt;
    }
    const platform::NavigationController* stack = visibleNavigation(*root);
    const BackWay way = findBackWay(window);
    if (stack == nullptr || way.button == nullptr || !landOn(window, *way.button).reachesNamed()) {
        return std::nullopt;
    }
    return popsShowingBottomBar(*stack);
}

std::string barButtonsShowingTabBar(platform::Window& window, const platform::View& view) {
    if (!insideTabBar(view) || !tabBarOutOfSight(window)) {
        return {};
    }
    const BackWay way = findBackWay(window);
    return way.firstScreen ? barButtons(way.bar) : std::string();
}

platform::ViewController* topScreen(platform::Window& window) {
    const auto& root = window.rootViewController();
    if (!root) {
        return nullptr;
    }
    platform::ViewController& front = frontmost(*root);
    platform::NavigationController* navigation = visibleNavigation(front);
    platform::ViewController* top = navigation ? navigation->topViewController() : nullptr;
    return top ? top : &front;
}

bool pushOnFrontStack(platform::ViewController& root, std::shared_ptr<platform::ViewController> screen) {
    platform::NavigationController* navigation = visibleNavigation(frontmost(root));
    if (navigation == nullptr) {
        return false;
    }
    navigation->pushViewController(std::move(screen), true);
    return true;
}

}  // namespace vorn::runtime
