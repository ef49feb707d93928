#include "apps/vornia/Runtime/ScreenNavigation.h"

#include "Platform/UI/BarItems.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Touch.h"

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

}  // namespace

std::string goBack(platform::ViewController& root) {
    platform::ViewController& front = frontmost(root);
    if (platform::NavigationController* navigation = visibleNavigation(front)) {
        platform::ViewController* top = navigation->topViewController();
        const auto& left = top ? top->navigationItem().leftBarButtonItem() : nullptr;
        if (left && !navigation->isNavigationBarHidden()) {
            if (left->customView()) {
                platform::tap(*left->customView());
            } else {
                left->trigger();
            }
            return "tapped the back button";
        }
        if (navigation->viewControllers().size() > 1) {
            navigation->popViewController(true);
            return "popped";
        }
    }
    if (&front != &root) {
        front.dismissViewController(true);
        return "dismissed";
    }
    return {};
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
