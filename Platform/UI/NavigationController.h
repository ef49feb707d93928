// Navigation controllers: a stack of screens under a navigation bar. Push, pop, pop to a screen or to
// the root, replace the stack; the bar can be hidden, skinned and its title coloured; the delegate
// hears which screen is about to show and which has shown; the swipe-back gesture can be switched off.
#pragma once

#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/ViewController.h"

namespace vorn::platform {

class NavigationController;

class NavigationControllerDelegate {
  public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController& /*navigation*/, ViewController& /*controller*/,
                                        bool /*animated*/) {}
    virtual void didShowViewController(NavigationController& /*navigation*/, ViewController& /*controller*/,
                                       bool /*animated*/) {}
};

class NavigationController : public ViewController {
  public:
    explicit NavigationController(std::shared_ptr<ViewController> root = nullptr);
    ~NavigationController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    ViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    // The top screen, or what it presents.
    ViewController* visibleViewController() const;

    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    // The popped screen; none when only the root is left.
    std::shared_ptr<ViewController> popViewController(bool animated);
    // The popped screens; none when `controller` is not in the stack.
    std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController& controller,
                                                                     bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);

    // A screen that hides the bottom bar when pushed keeps it hidden while it lies in a stack of two or
    // more, at the root too: the bar shows again once the stack is back to its root.
    bool hidesBottomBar() const;

    NavigationBar& navigationBar() { return *bar_; }
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    // The swipe from the left edge that pops a screen.
    bool isInteractivePopGestureEnabled() const { return swipeBack_; }
    void setInteractivePopGestureEnabled(bool enabled) { swipeBack_ = enabled; }
    // Touch delivery of that swipe: pops when enabled and a screen lies below the top one.
    bool swipeBack();

    void setDelegate(NavigationControllerDelegate* delegate) { delegate_ = delegate; }
    NavigationControllerDelegate* delegate() const { return delegate_; }

    // Where the top screen's view goes.
    Rect contentFrame() const;

    void loadView() override;

  protected:
    std::vector<ViewController*> appearanceChildren() const override;

  private:
    // Shows `incoming` in place of `outgoing` (either may be none), then releases `dropped`.
    void transition(ViewController* outgoing, ViewController* incoming, bool animated,
                    std::vector<std::shared_ptr<ViewController>> dropped);
    void showBarItems();
    void letGo(ViewController& controller);

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<View> content_;
    bool barHidden_ = false;
    bool swipeBack_ = true;
    NavigationControllerDelegate* delegate_ = nullptr;
    Transition transition_;
};

}  // namespace vorn::platform
