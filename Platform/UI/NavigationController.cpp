/*
 * Keeps a stack of screens and shows the last one under a single bar. Push, pop and replace each
 * call finishNow on the running transition, change stack_, and then hand the outgoing and incoming
 * screens to transition. That method puts the new view in and redraws the bar at once, while the
 * callback it gives to transition_ removes the old view and lets go of dropped screens. The stack
 * may change before the view is loaded; loadView embeds whatever is on top by then.
 */
#include "Platform/UI/NavigationController.h"

#include <algorithm>

#include "Platform/Foundation/Log.h"
#include "Platform/UI/ContainerView.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TabBarController.h"

namespace vorn::platform {
namespace {

constexpr double kStatusBarHeight = 20;

}  // namespace

// The bar exists from construction on, so it can be set up before the view is loaded. A null root
// leaves the stack empty.
NavigationController::NavigationController(std::shared_ptr<ViewController> root)
    : bar_(std::make_shared<NavigationBar>(
          Rect(0, kStatusBarHeight, Screen::main().bounds().width(), NavigationBar::kHeight))) {
    if (root) {
        adopt(*root);
        stack_.push_back(std::move(root));
    }
}

NavigationController::~NavigationController() {
    // Screens can outlive this controller through other owners, and their change handlers capture
    // `this`, so they are cleared here.
    for (const auto& controller : stack_) {
        letGo(*controller);
    }
}

void NavigationController::loadView() {
    // The callback fits the bar and only the top screen to the container's present bounds. Lower
    // screens need nothing here, as transition gives them a new frame when they come back.
    auto container = std::make_shared<ContainerView>(Screen::main().bounds(), [this] {
        bar_->setFrame(Rect(0, kStatusBarHeight, loadedView()->bounds().width(), NavigationBar::kHeight));
        if (ViewController* top = topViewController(); top != nullptr && top->isViewLoaded()) {
            top->view()->setFrame(contentFrame());
        }
    });
    container->setBackgroundColor(Color::white());
    container->addSubview(bar_);
    // Set before the top screen is embedded, because contentFrame measures the loaded view and
    // otherwise falls back to the screen's bounds.
    setView(container);
    if (ViewController* top = topViewController()) {
        embedChildView(*top, contentFrame());
    }
    showBarItems();
}

Rect NavigationController::contentFrame() const {
    const Rect area = loadedView() ? loadedView()->bounds() : Screen::main().bounds();
    // With the bar shown, content starts at 20 + 44 = 64, so an area 480 high leaves 416. With the
    // bar hidden it starts at 20 or 0, as the top screen asks. The height never goes below 0.
    double top = kStatusBarHeight + NavigationBar::kHeight;
    if (barHidden_) {
        const ViewController* shown = topViewController();
        top = shown != nullptr && shown->keepsContentBelowStatusBar() ? kStatusBarHeight : 0;
    }
    return {0, top, area.width(), std::max(0.0, area.height() - top)};
}

// What this controller presents comes before what the top screen presents; only one level is
// followed. An empty stack with nothing presented gives null.
ViewController* NavigationController::visibleViewController() const {
    if (presentedViewController()) {
        return presentedViewController().get();
    }
    ViewController* top = topViewController();
    return top != nullptr && top->presentedViewController() ? top->presentedViewController().get() : top;
}

void NavigationController::letGo(ViewController& controller) {
    // Its navigation item no longer redraws this bar.
    controller.navigationItem().setChangeHandler({});
    release(controller);
}

std::vector<ViewController*> NavigationController::appearanceChildren() const {
    ViewController* top = topViewController();
    return top != nullptr ? std::vector<ViewController*>{top} : std::vector<ViewController*>{};
}

void NavigationController::showBarItems() {
    ViewController* top = topViewController();
    if (top == nullptr) {
        // Passing nulls makes the bar forget its pointers to items of screens that may be gone.
        bar_->showItems(nullptr, nullptr, {});
        return;
    }
    NavigationItem* previous = stack_.size() > 1 ? &stack_[stack_.size() - 2]->navigationItem() : nullptr;
    // Set anew whenever the bar is drawn, so a screen that has just become the top one redraws the
    // bar when its item changes.
    top->navigationItem().setChangeHandler([this] { showBarItems(); });
    bar_->showItems(&top->navigationItem(), previous, [this] { popViewController(true); });
}

// Expects stack_ to hold its new content already, since contentFrame, showBarItems and the tab
// controller read the top screen from it.
void NavigationController::transition(ViewController* outgoing, ViewController* incoming, bool animated,
                                      std::vector<std::shared_ptr<ViewController>> dropped) {
    if (incoming != nullptr && delegate_ != nullptr) {
        delegate_->willShowViewController(*this, *incoming, animated);
    }
    if (incoming != nullptr) {
        incoming->view();  // loaded before anyone hears of the change, as the platform does
    }
    // Read once and captured, so that each begin call below is matched by an end call even if
    // visibility changes in between.
    const bool showing = isShowing();
    if (showing) {
        if (outgoing != nullptr) {
            outgoing->beginAppearanceTransition(false, animated);
        }
        if (incoming != nullptr) {
            incoming->beginAppearanceTransition(true, animated);
        }
    }
    if (incoming != nullptr && isViewLoaded()) {
        incoming->view()->setFrame(contentFrame());
        // Below the bar, so that the bar stays on top. The outgoing view stays in place as well
        // until the callback removes it.
        view()->insertSubviewBelow(incoming->view(), *bar_);
    }
    showBarItems();
    if (auto* tabs = dynamic_cast<TabBarController*>(parentViewController())) {
        tabs->followStack(*this);
    }
    // A popped screen has already left stack_, so these references keep both screens alive until
    // the callback has run. It requires screens to be owned by shared_ptr.
    const auto keepOutgoing = outgoing != nullptr ? outgoing->shared_from_this() : nullptr;
    const auto keepIncoming = incoming != nullptr ? incoming->shared_from_this() : nullptr;
    transition_.start(animated,
                      [this, keepOutgoing, keepIncoming, showing, animated, dropped = std::move(dropped)] {
                          if (keepOutgoing && keepOutgoing->isViewLoaded()) {
                              keepOutgoing->view()->removeFromSuperview();
                          }
                          if (showing) {
                              if (keepOutgoing) {
                                  keepOutgoing->endAppearanceTransition();
                              }
                              if (keepIncoming) {
                                  keepIncoming->endAppearanceTransition();
                              }
                          }
                          // Let go only after the appearance calls have ended, so a dropped screen
                          // still gets its end call while it belongs to this controller.
                          for (const auto& controller : dropped) {
                              letGo(*controller);
                          }
                          if (keepIncoming && delegate_ != nullptr) {
                              delegate_->didShowViewController(*this, *keepIncoming, animated);
                          }
                      });
}

// A root with the flag hides nothing while it is alone; with one more screen pushed, its flag
// counts.
bool NavigationController::hidesBottomBar() const {
    return stack_.size() > 1 && std::any_of(stack_.begin(), stack_.end(), [](const auto& screen) {
               return screen->hidesBottomBarWhenPushed();
           });
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
    if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) {
        logLine("NavigationController: a screen already in the stack cannot be pushed again");
        return;
    }
    transition_.finishNow();
    ViewController* outgoing = topViewController();
    adopt(*controller);
    stack_.push_back(controller);
    transition(outgoing, controller.get(), animated, {});
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    if (stack_.size() < 2) {
        return nullptr;
    }
    // The target is the screen just below the top, so the one popped is the first of the result.
    auto popped = popToViewController(*stack_[stack_.size() - 2], animated);
    return popped.empty() ? nullptr : popped.front();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const ViewController& controller, bool animated) {
    // Done before the search: the callback of a running transition calls the delegate, and a stack
    // changed there would make `found` invalid.
    transition_.finishNow();
    const auto found = std::find_if(stack_.begin(), stack_.end(),
                                    [&](const auto& item) { return item.get() == &controller; });
    // Nothing is popped when the screen is not in the stack or is already on top.
    if (found == stack_.end() || found + 1 == stack_.end()) {
        return {};
    }
    ViewController* outgoing = topViewController();
    // Copied before the erase so the screens stay owned. Popping A, B, C to A gives B, C, lowest
    // first; transition gets its own copy to release later.
    std::vector<std::shared_ptr<ViewController>> popped(found + 1, stack_.end());
    stack_.erase(found + 1, stack_.end());
    transition(outgoing, topViewController(), animated, popped);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    return stack_.empty() ? std::vector<std::shared_ptr<ViewController>>{}
                          : popToViewController(*stack_.front(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
    transition_.finishNow();
    ViewController* outgoing = topViewController();
    std::vector<std::shared_ptr<ViewController>> dropped;
    for (const auto& old : stack_) {
        if (std::find(controllers.begin(), controllers.end(), old) == controllers.end()) {
            dropped.push_back(old);
        }
    }
    for (const auto& controller : controllers) {
        adopt(*controller);
    }
    // Replacing stack_ below gives up its references to the old screens; this one keeps `outgoing`
    // valid for the comparison and the transition.
    const auto keepOutgoing = outgoing != nullptr ? outgoing->shared_from_this() : nullptr;
    stack_ = std::move(controllers);
    ViewController* incoming = topViewController();
    // The same top screen needs no transition, but the back button may. Going from A, B, C to A, C
    // keeps C on top while its back button must now name A, and B is let go at once.
    if (incoming == outgoing) {
        showBarItems();
        for (const auto& controller : dropped) {
            letGo(*controller);
        }
        return;
    }
    transition(outgoing, incoming, animated, std::move(dropped));
}

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
    barHidden_ = hidden;
    bar_->setHidden(hidden);
    // The bar's state changes contentFrame, so a loaded top view is fitted again; a view not
    // loaded yet gets its frame in loadView or transition.
    if (ViewController* top = topViewController(); top != nullptr && top->isViewLoaded() && isViewLoaded()) {
        top->view()->setFrame(contentFrame());
    }
}

bool NavigationController::swipeBack() {
    if (!swipeBack_ || stack_.size() < 2) {
        return false;
    }
    return popViewController(true) != nullptr;
}

}  // namespace vorn::platform
