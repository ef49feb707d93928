/*
 * Keeps one tab's screen on show above a bar of buttons and swaps screens when another tab is
 * chosen. A tap on a button goes through tapTab(), which consults the delegate, and selection in
 * code goes through setSelectedIndex(); both end in show(), which exchanges the views and rebuilds
 * the bar. selected_ indexes tabs_ and returns to 0 when the tabs are replaced, so an empty list
 * is the case without a selected screen. contentFrame() decides the shown screen's place, so
 * hiding the bar also means setting that screen's frame again.
 */
#include "Platform/UI/TabBarController.h"

#include "Platform/UI/ContainerView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"

namespace vorn::platform {

void TabBar::showItems(const std::vector<TabBarItem*>& items, std::size_t selected,
                       std::function<void(std::size_t)> tapped) {
    for (const auto& button : buttons_) {
        button->removeFromSuperview();
    }
    buttons_.clear();
    if (items.empty()) {
        return;
    }
    // The buttons share the width evenly: on a bar 320 wide, four tabs get 80 each and the third
    // starts at 160. The return above keeps an empty list out of this division.
    const double width = bounds().width() / static_cast<double>(items.size());
    for (std::size_t index = 0; index < items.size(); ++index) {
        const TabBarItem& item = *items[index];
        auto button = std::make_shared<Button>(Rect(width * static_cast<double>(index), 0, width, kHeight));
        button->setTitle(item.badgeValue.empty() ? item.title : item.title + " (" + item.badgeValue + ")");
        button->setImage(index == selected && item.selectedImage ? item.selectedImage : item.image);
        button->setSelected(index == selected);
        button->setTag(item.tag);
        // Both captures are copies, since the parameter and the loop variable are gone by the time
        // a tap comes.
        button->addTarget(this, ControlEvent::TouchUpInside, [tapped, index](Control&) { tapped(index); });
        addSubview(button);
        buttons_.push_back(std::move(button));
    }
}

TabBarController::TabBarController()
    : bar_(std::make_shared<TabBar>(Rect(0, Screen::main().bounds().height() - TabBar::kHeight,
                                         Screen::main().bounds().width(), TabBar::kHeight))) {}

void TabBarController::loadView() {
    auto container = std::make_shared<ContainerView>(Screen::main().bounds(), [this] {
        const Rect area = loadedView()->bounds();
        bar_->setFrame(Rect(0, area.height() - TabBar::kHeight, area.width(), TabBar::kHeight));
        if (ViewController* shown = selectedViewController(); shown != nullptr && shown->isViewLoaded()) {
            shown->view()->setFrame(contentFrame());
        }
    });
    container->addSubview(bar_);
    // The view is set before the child is embedded, because contentFrame() measures the loaded
    // view and would otherwise fall back to the screen's bounds.
    setView(container);
    if (ViewController* shown = selectedViewController()) {
        embedChildView(*shown, contentFrame());
    }
    refreshBar();
}

Rect TabBarController::contentFrame() const {
    const Rect area = loadedView() ? loadedView()->bounds() : Screen::main().bounds();
    // A container 480 high leaves 431 for the screen above the bar; one lower than the bar gives
    // height 0, not a negative one.
    return barHidden_ ? area : Rect(0, 0, area.width(), std::max(0.0, area.height() - TabBar::kHeight));
}

ViewController* TabBarController::selectedViewController() const {
    return selected_ < tabs_.size() ? tabs_[selected_].get() : nullptr;
}

std::vector<ViewController*> TabBarController::appearanceChildren() const {
    ViewController* shown = selectedViewController();
    return shown != nullptr ? std::vector<ViewController*>{shown} : std::vector<ViewController*>{};
}

// The old screen leaves completely, appearance calls included, while it is still in tabs_; only
// then are the old tabs released and the new ones adopted. The entries must not be null, as each
// is dereferenced.
void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers) {
    ViewController* old = selectedViewController();
    const bool showing = isShowing();
    if (old != nullptr) {
        if (showing) {
            old->beginAppearanceTransition(false, false);
        }
        if (old->isViewLoaded()) {
            old->view()->removeFromSuperview();
        }
        if (showing) {
            old->endAppearanceTransition();
        }
    }
    for (const auto& tab : tabs_) {
        release(*tab);
    }
    tabs_ = std::move(controllers);
    for (const auto& tab : tabs_) {
        adopt(*tab);
    }
    selected_ = 0;
    if (ViewController* shown = selectedViewController(); shown != nullptr && isViewLoaded()) {
        if (showing) {
            shown->beginAppearanceTransition(true, false);
        }
        embedChildView(*shown, contentFrame());
        if (showing) {
            shown->endAppearanceTransition();
        }
    }
    refreshBar();
}

// The index must be in range, which both callers check. With at least one tab there is a selected
// screen too, so `old` is not null here.
void TabBarController::show(std::size_t index) {
    ViewController* old = selectedViewController();
    ViewController* incoming = tabs_[index].get();
    if (old == incoming) {
        return;
    }
    incoming->view();  // loaded before anyone hears of the change, as the platform does
    const bool showing = isShowing();
    if (showing) {
        old->beginAppearanceTransition(false, false);
        incoming->beginAppearanceTransition(true, false);
    }
    selected_ = index;
    if (isViewLoaded()) {
        old->view()->removeFromSuperview();
        embedChildView(*incoming, contentFrame());
    }
    if (showing) {
        old->endAppearanceTransition();
        incoming->endAppearanceTransition();
    }
    refreshBar();
    if (const auto* navigation = dynamic_cast<const NavigationController*>(incoming)) {
        followStack(*navigation);
    }
}

void TabBarController::setSelectedIndex(std::size_t index) {
    if (index < tabs_.size()) {
        show(index);
    }
}

// The delegate is asked before anything changes, so a refusal leaves the selection and the bar as
// they were. A tap on the tab already selected changes nothing in show(), yet the delegate still
// hears of it.
void TabBarController::tapTab(std::size_t index) {
    if (index >= tabs_.size()) {
        return;
    }
    ViewController& chosen = *tabs_[index];
    if (delegate_ != nullptr && !delegate_->shouldSelectViewController(*this, chosen)) {
        return;
    }
    show(index);
    if (delegate_ != nullptr) {
        delegate_->didSelectViewController(*this, chosen);
    }
}

void TabBarController::setTabBarHidden(bool hidden) {
    barHidden_ = hidden;
    bar_->setHidden(hidden);
    if (ViewController* shown = selectedViewController(); shown != nullptr && shown->isViewLoaded()) {
        shown->view()->setFrame(contentFrame());
    }
}

void TabBarController::followStack(const NavigationController& navigation) {
    if (&navigation != selectedViewController()) {
        return;
    }
    const bool hidden = navigation.hidesBottomBar();
    // Acting only on a change keeps a setting made through setTabBarHidden() in force while the
    // stack's answer stays the same.
    if (hidden != barHiddenByScreens_) {
        barHiddenByScreens_ = hidden;
        bottomBarHiddenByScreens(hidden);
    }
}

void TabBarController::refreshBar() {
    std::vector<TabBarItem*> items;
    for (const auto& tab : tabs_) {
        items.push_back(&tab->tabBarItem());
    }
    bar_->showItems(items, selected_, [this](std::size_t index) { tapTab(index); });
}

}  // namespace vorn::platform
