#include "apps/vornia/Runtime/ScreenNavigation.h"

#include "Platform/UI/BarItems.h"
#include "Platform/UI/ChoicePanel.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/ViewDump.h"
#include "apps/vornia/Runtime/FingerPlace.h"

namespace vorn::runtime {
namespace {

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

// The alert or action sheet over the window, which no finger gets past.
const platform::ChoicePanel* coveringPanel(platform::Window& window) {
    const platform::ChoicePanel* front = nullptr;
    platform::findViews(window, [&front](const platform::View& view) {
        if (const auto* panel = dynamic_cast<const platform::ChoicePanel*>(&view);
            panel && panel->isVisible()) {
            front = panel;
        }
        return false;
    });
    return front;
}

std::string coveredAnswer(const std::string& what, const std::string& cover) {
    return what + " is covered by " + cover + ": nothing went back";
}

std::string panelName(const platform::ChoicePanel& panel) {
    return nameCover(panel, panel);
}

}  // namespace

std::string goBack(platform::Window& window) {
    platform::ViewController& root = *window.rootViewController();
    platform::ViewController& front = frontmost(root);
    const platform::ChoicePanel* panel = coveringPanel(window);
    if (platform::NavigationController* navigation = visibleNavigation(front)) {
        platform::ViewController* top = navigation->topViewController();
        const bool leadsBack = navigation->viewControllers().size() > 1 || &front != &root;
        const auto& left = top && leadsBack ? top->navigationItem().leftBarButtonItem() : nullptr;
        if (left && !navigation->isNavigationBarHidden()) {
            if (const auto& button = left->customView(); button && button->window() == &window) {
                const Landing landing = landOn(window, *button);
                if (!landing.reachesNamed()) {
                    return coveredAnswer("the back button", landing.hit ? nameCover(*landing.hit, *button)
                                                                        : "nothing that shows");
                }
                platform::tapAt(window, landing.point);
            } else if (button) {
                platform::tap(*button);
            } else if (panel) {
                return coveredAnswer("the back button", panelName(*panel));
            } else {
                left->trigger();
            }
            return "tapped the back button";
        }
        if (navigation->viewControllers().size() > 1) {
            if (panel) {
                return coveredAnswer("the screen", panelName(*panel));
            }
            navigation->popViewController(true);
            return "popped";
        }
    }
    if (&front != &root) {
        if (panel) {
            return coveredAnswer("the screen", panelName(*panel));
        }
        front.dismissViewController(true);
        return "dismissed";
    }
    return "there is nothing to go back to";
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
