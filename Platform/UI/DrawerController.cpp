/*
 * Holds two child screens and moves between closed and open by shifting the centre's frame over
 * the left one. Toggles, closes and gestures all end in one slide routine, which sets the open
 * flag, animates the layout and settles visibility, appearance calls and callbacks when the
 * transition completes. The layout reads only the flag and the width, so the flag must change
 * before the layout runs. Replacing the centre swaps the screens first and then closes through the
 * same routine.
 */
#include "Platform/UI/DrawerController.h"

#include "Platform/UI/Animation.h"
#include "Platform/UI/ContainerView.h"
#include "Platform/UI/Screen.h"

namespace vorn::platform {

DrawerController::DrawerController(std::shared_ptr<ViewController> center,
                                   std::shared_ptr<ViewController> left)
    : center_(std::move(center)), left_(std::move(left)) {
    for (const auto& child : {center_, left_}) {
        if (child) {
            adopt(*child);
        }
    }
}

DrawerController::~DrawerController() {
    for (const auto& child : {center_, left_}) {
        if (child) {
            release(*child);
        }
    }
}

// The search starts at the parent, so a drawer is not its own answer; with nested drawers the
// nearest one is returned.
DrawerController* DrawerController::drawerOf(const ViewController& controller) {
    for (ViewController* up = controller.parentViewController(); up != nullptr;
         up = up->parentViewController()) {
        if (auto* drawer = dynamic_cast<DrawerController*>(up)) {
            return drawer;
        }
    }
    return nullptr;
}

void DrawerController::loadView() {
    // The container is set before anything else because layoutChildren reads its bounds through
    // loadedView.
    setView(std::make_shared<ContainerView>(Screen::main().bounds(), [this] { layoutChildren(); }));
    if (left_) {
        embedChildView(*left_, loadedView()->bounds());
        left_->view()->setHidden(true);
    }
    if (center_) {
        view()->addSubview(center_->view());
    }
    layoutChildren();
}

void DrawerController::layoutChildren() {
    const Rect area = loadedView()->bounds();
    // A child whose view is not loaded is skipped, so laying out does not force a load.
    if (left_ && left_->isViewLoaded()) {
        left_->view()->setFrame(Rect(0, 0, drawerWidth_, area.height()));
    }
    if (center_ && center_->isViewLoaded()) {
        // The centre keeps its full width and only shifts: at the default width of 280, a 320 wide
        // centre spans 0 to 320 closed and 280 to 600 open.
        center_->view()->setFrame(area.offsetBy(open_ ? drawerWidth_ : 0, 0));
    }
}

std::vector<ViewController*> DrawerController::appearanceChildren() const {
    std::vector<ViewController*> shown;
    if (center_) {
        shown.push_back(center_.get());
    }
    if (left_ && open_) {
        shown.push_back(left_.get());
    }
    return shown;
}

void DrawerController::tellVisualState(double percentVisible) {
    if (visualState_) {
        visualState_(*this, DrawerSide::Left, percentVisible);
    }
}

void DrawerController::slide(bool open, bool animated, Completion completion) {
    // Comes before open_ is compared, so the new request is judged after the earlier slide has
    // been dealt with.
    slide_.finishNow();
    // Nothing moves here and the visual-state callback is not called; the completion hears true if
    // a left screen exists, false if not.
    if (open == open_ || !left_) {
        if (completion) {
            completion(left_ != nullptr);
        }
        return;
    }
    // Loads the view while open_ still has its old value, so the first layout shows the starting
    // position and the animation has a distance to cover.
    view();
    // Remembered for the completion, so the begin and end appearance calls stay paired even if the
    // drawer's own showing changes during the slide.
    const bool showing = isShowing();
    open_ = open;
    if (open) {
        left_->view()->setHidden(false);
    }
    if (showing) {
        left_->beginAppearanceTransition(open, animated);
    }
    const Duration duration(animated ? Transition::kSeconds : 0);
    Animation::animate(duration, [this] { layoutChildren(); });
    slide_.start(animated, [this, open, showing, completion = std::move(completion)] {
        // Hidden only once the slide is over, since the left screen is still partly in sight while
        // the centre returns.
        if (!open) {
            left_->view()->setHidden(true);
        }
        if (showing) {
            left_->endAppearanceTransition();
        }
        tellVisualState(open ? 1 : 0);
        if (completion) {
            completion(true);
        }
    });
}

void DrawerController::toggleDrawerSide(DrawerSide side, bool animated, Completion completion) {
    if (side != DrawerSide::Left) {
        if (completion) {
            completion(false);
        }
        return;
    }
    slide(!open_, animated, std::move(completion));
}

void DrawerController::closeDrawer(bool animated, Completion completion) {
    slide(false, animated, std::move(completion));
}

void DrawerController::setCenterViewController(std::shared_ptr<ViewController> center, bool closeAnimated,
                                               Completion completion) {
    // With no new centre to install, the call amounts to a close.
    if (!center || center == center_) {
        closeDrawer(closeAnimated, std::move(completion));
        return;
    }
    slide_.finishNow();
    const bool showing = isShowing();
    // This reference keeps the outgoing screen alive through its last appearance call and its
    // release, after center_ has moved on.
    const std::shared_ptr<ViewController> old = center_;
    if (showing) {
        old->beginAppearanceTransition(false, false);
        center->beginAppearanceTransition(true, false);
    }
    adopt(*center);
    center_ = std::move(center);
    if (isViewLoaded()) {
        old->view()->removeFromSuperview();
        view()->addSubview(center_->view());
        // Places the new centre where the old one stood, shifted if the drawer is open, so the
        // close below slides it from there.
        layoutChildren();
    }
    if (showing) {
        old->endAppearanceTransition();
        center_->endAppearanceTransition();
    }
    release(*old);
    // Closes whatever closeAnimated says; the flag decides only whether the move is animated.
    closeDrawer(closeAnimated, std::move(completion));
}

bool DrawerController::gesture(unsigned kind, double translationX) {
    const bool isPan =
        kind == DrawerGesture::PanningNavigationBar || kind == DrawerGesture::PanningCenterView ||
        kind == DrawerGesture::BezelPanningCenterView || kind == DrawerGesture::PanningDrawerView;
    // Only a pan to the right opens, and a pan on the drawer itself does not. A tap can close but
    // not open, even if its bit is in the open mask.
    if (!open_ && (openMask_ & kind) != 0 && kind != DrawerGesture::PanningDrawerView && isPan &&
        translationX > 0) {
        slide(true, true, {});
        return true;
    }
    // A tap closes whatever the translation, while a pan must move left: -5 closes, 0 does
    // nothing.
    if (open_ && (closeMask_ & kind) != 0 && (!isPan || translationX < 0)) {
        slide(false, true, {});
        return true;
    }
    return false;
}

}  // namespace vorn::platform
