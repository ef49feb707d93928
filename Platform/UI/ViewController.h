// Screens.
//
// A ViewController owns one view, loaded on first access (`loadView`, then `viewDidLoad`). Its
// containers (window, navigation and tab-bar controllers, presentations) drive the appearance life
// cycle: viewWillAppear → viewDidAppear → viewWillDisappear → viewDidDisappear, each call at most
// once per change, forwarded to the child screens whose views it shows. Animated transitions end
// when the main run loop's clock passes Transition::kSeconds.
//
// Modal presentation goes through the outermost container: the presented screen covers the window
// and the presenting screens disappear until it is dismissed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/BarItems.h"
#include "Platform/UI/Transition.h"
#include "Platform/UI/View.h"

namespace vorn::platform {

class NavigationController;
class TabBarController;

struct InterfaceOrientationMask {
    static constexpr unsigned Portrait = 1u << 1;
    static constexpr unsigned PortraitUpsideDown = 1u << 2;
    static constexpr unsigned LandscapeRight = 1u << 3;
    static constexpr unsigned LandscapeLeft = 1u << 4;
    static constexpr unsigned Landscape = LandscapeLeft | LandscapeRight;
    static constexpr unsigned AllButUpsideDown = Portrait | Landscape;
};

enum class InterfaceOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4
};

enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

class ViewController : public std::enable_shared_from_this<ViewController> {
  public:
    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The view, loaded on first access.
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return static_cast<bool>(view_); }
    // The view when loaded, none otherwise (never loads it).
    const std::shared_ptr<View>& loadedView() const { return view_; }

    const std::string& title() const { return title_; }
    // Also the navigation item's title.
    void setTitle(std::string title);
    NavigationItem& navigationItem() { return navigationItem_; }
    TabBarItem& tabBarItem() { return tabBarItem_; }
    bool hidesBottomBarWhenPushed() const { return hidesBottomBar_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBar_ = hides; }
    // Under a hidden navigation bar a screen fills its stack up to the window's top, beneath the status
    // bar, as full-screen pictures want; one that keeps its content below the status bar starts under it.
    bool keepsContentBelowStatusBar() const { return belowStatusBar_; }
    void setKeepsContentBelowStatusBar(bool keeps) { belowStatusBar_ = keeps; }

    // Containment.
    ViewController* parentViewController() const { return parent_; }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(std::shared_ptr<ViewController> child);
    void removeFromParentViewController();
    // The nearest navigation or tab-bar controller holding this screen.
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;

    // Modal presentation.
    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this screen presents or, when it presents nothing, the presentation it is in.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    const std::shared_ptr<ViewController>& presentedViewController() const { return presented_; }
    ViewController* presentingViewController() const;

    // Orientation answers.
    virtual bool shouldAutorotate() const { return true; }
    virtual unsigned supportedInterfaceOrientations() const {
        return InterfaceOrientationMask::AllButUpsideDown;
    }
    virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const {
        return InterfaceOrientation::Portrait;
    }

    // Appearance, driven by containers.
    AppearanceState appearanceState() const { return appearance_; }
    bool isShowing() const;
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // Life-cycle hooks.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void didReceiveMemoryWarning() {}

  protected:
    void setView(std::shared_ptr<View> view) { view_ = std::move(view); }
    // The children whose views this screen shows now: they appear and disappear with it.
    virtual std::vector<ViewController*> appearanceChildren() const;
    // Containers put a child screen's view into their own, at `frame`, behind what is there.
    void embedChildView(ViewController& child, const Rect& frame);
    // Containers adopt and release their screens without the public containment calls.
    void adopt(ViewController& child) { child.parent_ = this; }
    static void release(ViewController& child) { child.parent_ = nullptr; }

  private:
    ViewController& outermost();

    std::shared_ptr<View> view_;
    std::string title_;
    NavigationItem navigationItem_;
    TabBarItem tabBarItem_;
    bool hidesBottomBar_ = false;
    bool belowStatusBar_ = false;
    ViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    ViewController* presenting_ = nullptr;
    std::weak_ptr<View> coveredViewParent_;
    Transition presentation_;
    AppearanceState appearance_ = AppearanceState::Disappeared;
    bool appearanceAnimated_ = false;
    std::vector<std::weak_ptr<ViewController>> transitioningChildren_;
};

}  // namespace vorn::platform
