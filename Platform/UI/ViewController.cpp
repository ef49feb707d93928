/*
 * Manages a screen's lazily loaded view, its child screens and the screen it presents. A change of
 * appearance comes in two halves: the begin call sends the "will" hooks and notes which children
 * take part, and the end call sends the "did" hooks to those same children. Presenting and
 * dismissing act on the outermost container, start both halves for the two screens involved and
 * leave the second half to a Transition callback. Children and presented screens are owned by
 * shared pointers, while the links back up are raw and must be cleared whenever such a tie ends.
 */
#include "Platform/UI/ViewController.h"

#include <algorithm>

#include "Platform/Foundation/Log.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/Window.h"

namespace vorn::platform {

ViewController::ViewController() = default;

ViewController::~ViewController() {
    // Children and the presented screen may have other owners, so their raw links back are cleared
    // before this object goes.
    for (const auto& child : children_) {
        child->parent_ = nullptr;
    }
    if (presented_) {
        presented_->presenting_ = nullptr;
    }
    // A screen that goes takes its view out of the tree. An input of its own that has the focus loses it
    // first without a word: its delegate and targets are most often this screen, already half gone.
    if (view_) {
        if (Window* const window = view_->window()) {
            const TextInput* const focused = window->firstResponder();
            if (focused != nullptr && focused->isDescendantOf(*view_)) {
                window->setFirstResponder(nullptr);
            }
        }
        view_->removeFromSuperview();
    }
}

// An override of loadView must not call view(): nothing is stored yet, so it would load again
// without end. From viewDidLoad the call is fine, as the view is set by then.
const std::shared_ptr<View>& ViewController::view() {
    if (!view_) {
        loadView();
        if (!view_) {
            logLine("ViewController: loadView made no view; using a plain one");
            // The qualified call bypasses the override and always stores a view.
            ViewController::loadView();
        }
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadView() {
    auto view = std::make_shared<View>(Screen::main().applicationFrame());
    view->setBackgroundColor(Color::white());
    view_ = std::move(view);
}

void ViewController::setTitle(std::string title) {
    title_ = title;
    navigationItem_.setTitle(std::move(title));
}

void ViewController::embedChildView(ViewController& child, const Rect& frame) {
    child.view()->setFrame(frame);
    view()->insertSubview(child.view(), 0);
}

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
    if (!child || child.get() == this) {
        return;
    }
    // Leaves the old parent's list first, while parent_ still points there. Adding a child twice
    // thus moves it to the end instead of listing it twice.
    child->removeFromParentViewController();
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void ViewController::removeFromParentViewController() {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    // The parent's list may hold the last reference, and parent_ is still written after the erase.
    // This needs the screen to be owned by a shared pointer.
    const auto keepAlive = shared_from_this();
    std::erase_if(siblings, [this](const auto& item) { return item.get() == this; });
    parent_ = nullptr;
}

// The search starts at the parent, so a navigation controller does not find itself.
NavigationController* ViewController::navigationController() const {
    for (ViewController* up = parent_; up != nullptr; up = up->parent_) {
        if (auto* navigation = dynamic_cast<NavigationController*>(up)) {
            return navigation;
        }
    }
    return nullptr;
}

TabBarController* ViewController::tabBarController() const {
    for (ViewController* up = parent_; up != nullptr; up = up->parent_) {
        if (auto* tabs = dynamic_cast<TabBarController*>(up)) {
            return tabs;
        }
    }
    return nullptr;
}

ViewController& ViewController::outermost() {
    ViewController* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    return *top;
}

// The link is set on the presented screen itself, so a screen inside a presented container has to
// climb to the top to find it.
ViewController* ViewController::presentingViewController() const {
    const ViewController* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    return top->presenting_;
}

// A screen counts as showing from the start of its appearance. A second begin in the same
// direction is therefore ignored, while a reversal halfway through is accepted.
bool ViewController::isShowing() const {
    return appearance_ == AppearanceState::Appearing || appearance_ == AppearanceState::Appeared;
}

std::vector<ViewController*> ViewController::appearanceChildren() const {
    std::vector<ViewController*> shown;
    if (!view_) {
        return shown;
    }
    for (const auto& child : children_) {
        // The loaded check comes first so that asking does not load a child's view. A child whose
        // view is outside this tree, such as a covered one, is left out.
        if (child->isViewLoaded() && child->view_->isDescendantOf(*view_)) {
            shown.push_back(child.get());
        }
    }
    return shown;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing == isShowing()) {
        return;
    }
    // Hooks may drop the last owner of this screen. Locking the weak pointer gives null instead of
    // throwing when no shared pointer owns it.
    const auto keepAlive = weak_from_this().lock();
    // Set before the hooks run, so a hook that asks isShowing gets the new answer.
    appearance_ = appearing ? AppearanceState::Appearing : AppearanceState::Disappearing;
    appearanceAnimated_ = animated;
    // Loads the view if needed, so viewDidLoad comes before viewWillAppear.
    view();
    if (appearing) {
        viewWillAppear(animated);
    } else {
        viewWillDisappear(animated);
    }
    // The children are noted now because the tree may change before the end call; each one that
    // began must also be ended. They are held weakly, so one destroyed in between is just skipped.
    transitioningChildren_.clear();
    for (ViewController* child : appearanceChildren()) {
        transitioningChildren_.push_back(child->weak_from_this());
        child->beginAppearanceTransition(appearing, animated);
    }
}

void ViewController::endAppearanceTransition() {
    const auto keepAlive = weak_from_this().lock();
    if (appearance_ == AppearanceState::Appearing) {
        appearance_ = AppearanceState::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == AppearanceState::Disappearing) {
        appearance_ = AppearanceState::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        return;
    }
    // The list is taken out before the calls, so a child's hook that starts another transition
    // here cannot alter the list being walked.
    for (const auto& weakChild : std::exchange(transitioningChildren_, {})) {
        if (const auto child = weakChild.lock()) {
            child->endAppearanceTransition();
        }
    }
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
    // The whole container is covered, not just the screen that asked, so the presentation is
    // recorded on the outermost one.
    ViewController& presenter = outermost();
    // A dismissal still animating ends first: its screen is gone by the time the new one is asked for.
    presenter.presentation_.finishNow();
    if (!controller || presenter.presented_) {
        logLine("ViewController: already presenting a screen; the new presentation is ignored");
        return;
    }
    controller->view();  // loaded before anyone hears of the change, as the platform does
    presenter.presented_ = controller;
    controller->presenting_ = &presenter;
    // A presenter that is not on screen still records the presentation, but neither screen hears
    // appearance hooks.
    const bool showing = presenter.isShowing();
    if (showing) {
        presenter.beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }
    const std::shared_ptr<View>& covered = presenter.view();
    View* const holder = covered->superview();
    const auto& shown = controller->view();
    // When the presenter's view is in no tree, the new view takes the size of the screen and is
    // not inserted anywhere.
    shown->setFrame(holder != nullptr ? holder->bounds() : Screen::main().bounds());
    if (holder != nullptr) {
        holder->addSubview(shown);
    }
    // Without animation the callback runs inside this call, so the "did" hooks and the completion
    // come before presentViewController returns.
    presenter.presentation_.start(animated,
                                  [&presenter, controller, showing, completion = std::move(completion)] {
                                      // The presented screen covers the whole window: the presenting one
                                      // leaves the tree.
                                      if (View* const parent = presenter.view()->superview()) {
                                          // Remembered so that a dismissal can put the covered
                                          // view back; held weakly so as not to keep that parent
                                          // alive.
                                          presenter.coveredViewParent_ = parent->shared_from_this();
                                          presenter.view()->removeFromSuperview();
                                      }
                                      if (showing) {
                                          presenter.endAppearanceTransition();
                                          controller->endAppearanceTransition();
                                      }
                                      Device::currentDevice().frontScreenChanged();
                                      if (completion) {
                                          completion();
                                      }
                                  });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    // A screen that presents something dismisses that. Otherwise the presenter of the container it
    // sits in is taken, and failing that its own outermost container, where presentViewController
    // records what a nested screen asked for.
    ViewController* presenter = presented_ ? this : presentingViewController();
    if (presenter == nullptr) {
        presenter = &outermost();
    }
    // A transition still under way ends first; when it was a dismissal, nothing is left to dismiss.
    presenter->presentation_.finishNow();
    if (!presenter->presented_) {
        // The completion runs even when there is nothing to dismiss, so callers can rely on it for
        // their next step.
        if (completion) {
            completion();
        }
        return;
    }
    const std::shared_ptr<ViewController> controller = presenter->presented_;
    if (controller->presented_) {
        // Not animated, so it is finished on return. If A presents B and B presents C, dismissing
        // from A first removes C and puts B's view back.
        controller->dismissViewController(false);  // what it presents goes with it
    }
    // Asked only after the nested dismissal, which may have made this screen appear again; it then
    // gets its own disappearance hooks.
    const bool showing = controller->isShowing();
    if (showing) {
        controller->beginAppearanceTransition(false, animated);
        presenter->beginAppearanceTransition(true, animated);
    }
    if (const auto parent = presenter->coveredViewParent_.lock()) {
        // Goes in at the back, so the leaving screen still covers it until the transition ends.
        parent->insertSubview(presenter->view(), 0);
        presenter->coveredViewParent_.reset();
    }
    presenter->presentation_.start(animated,
                                   [presenter, controller, showing, completion = std::move(completion)] {
                                       // The captured pointer keeps the dismissed screen alive
                                       // past the reset of presented_, so it can still hear
                                       // viewDidDisappear.
                                       controller->view()->removeFromSuperview();
                                       controller->presenting_ = nullptr;
                                       presenter->presented_.reset();
                                       if (showing) {
                                           controller->endAppearanceTransition();
                                           presenter->endAppearanceTransition();
                                       }
                                       // The screen shown again may not show the way the interface turned.
                                       Device::currentDevice().frontScreenChanged();
                                       if (completion) {
                                           completion();
                                       }
                                   });
}

}  // namespace vorn::platform
