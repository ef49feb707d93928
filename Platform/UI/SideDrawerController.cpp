#include "Platform/UI/SideDrawerController.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "Platform/UI/Animation.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace vorn::platform {
namespace {

constexpr unsigned kOpeningGestures = DrawerGesture::PanningNavigationBar | DrawerGesture::PanningCenterView |
                                      DrawerGesture::BezelPanningCenterView;
constexpr unsigned kPanningGestures = kOpeningGestures | DrawerGesture::PanningDrawerView;
// A pan that lands this close to the centre's left edge comes from the screen's edge.
constexpr double kBezelWidth = 20;

// The drawer's own view, under the centre and the drawer: it hears what reaches it past them.
class DrawerContainerView final : public View {
  public:
    using View::View;
    std::string_view kind() const override { return "SideDrawerView"; }
};

// The drawer moves sideways: a finger moving more up or down than across scrolls what it is on.
bool movesSideways(Point translation) {
    return std::abs(translation.x) > std::abs(translation.y);
}

}  // namespace

SideDrawerController::SideDrawerController(std::shared_ptr<ViewController> center,
                                           std::shared_ptr<ViewController> left)
    : center_(std::move(center)), left_(std::move(left)) {
    if (center_) {
        addChildViewController(center_);
    }
    if (left_) {
        addChildViewController(left_);
    }
}

// The container hears the pans and taps that reach it past the centre and the drawer, as the phone's
// gesture recognisers on the drawer's view do; the masks decide what they do.
void SideDrawerController::loadView() {
    auto container = std::make_shared<DrawerContainerView>(Screen::main().bounds());
    auto pan = std::make_shared<PanGestureRecognizer>(
        [this](GestureRecognizer& recognizer) { heardPan(static_cast<PanGestureRecognizer&>(recognizer)); });
    pan->setShouldBegin(movesSideways);
    container->addGestureRecognizer(pan);
    auto tap = std::make_shared<TapGestureRecognizer>([this](GestureRecognizer& recognizer) {
        if (recognizer.state() == GestureState::Ended) {
            handleGesture(gestureAt(recognizer.locationIn(view().get()), false));
        }
    });
    tapRecognizer_ = tap.get();
    container->addGestureRecognizer(tap);
    setView(std::move(container));
    layoutFor(openSide_);
}

void SideDrawerController::heardPan(const PanGestureRecognizer& pan) {
    if (pan.state() == GestureState::Began) {
        panGesture_ = gestureAt(pan.locationIn(view().get()), true);
    } else if (pan.state() == GestureState::Ended) {
        handleGesture(std::exchange(panGesture_, DrawerGesture::None), pan.translation().x);
    }
}

unsigned SideDrawerController::gestureAt(Point location, bool isPan) {
    const double centreLeft = center_ && center_->isViewLoaded() ? center_->view()->frame().x() : 0;
    if (openSide_ == DrawerSide::Left && location.x < centreLeft) {
        return isPan ? DrawerGesture::PanningDrawerView : DrawerGesture::None;
    }
    if (inCentreNavigationBar(location)) {
        return isPan ? DrawerGesture::PanningNavigationBar : DrawerGesture::TapNavigationBar;
    }
    if (!isPan) {
        return DrawerGesture::TapCenterView;
    }
    return openSide_ != DrawerSide::Left && location.x - centreLeft <= kBezelWidth
               ? DrawerGesture::BezelPanningCenterView
               : DrawerGesture::PanningCenterView;
}

bool SideDrawerController::inCentreNavigationBar(Point location) {
    auto* stack = dynamic_cast<NavigationController*>(center_.get());
    if (stack == nullptr || !stack->isViewLoaded() || stack->isNavigationBarHidden()) {
        return false;
    }
    NavigationBar& bar = stack->navigationBar();
    return bar.convertRect(bar.bounds(), view().get()).contains(location);
}

// While the drawer is open the centre takes no touches of its own: a tap on it only closes the drawer.
void SideDrawerController::updateTouchTakers() {
    const bool open = openSide_ == DrawerSide::Left;
    if (tapRecognizer_ != nullptr) {
        tapRecognizer_->setEnabled(open);
    }
    if (center_ && center_->isViewLoaded()) {
        center_->view()->setUserInteractionEnabled(!open);
    }
}

void SideDrawerController::setDrawerVisualStateCallback(DrawerSide side, VisualStateCallback callback) {
    if (side == DrawerSide::Left) {
        leftVisualState_ = std::move(callback);
    }
}

// The drawer lies under the centre at the left edge and is in the tree only while open; the centre
// slides right by the drawer's width.
void SideDrawerController::layoutFor(DrawerSide side) {
    if (!isViewLoaded()) {
        return;
    }
    const Rect area = view()->bounds();
    if (center_) {
        if (center_->view()->superview() != view().get()) {
            view()->addSubview(center_->view());
        }
        const double shift = side == DrawerSide::Left ? drawerWidth_ : 0;
        center_->view()->setFrame({shift, 0, area.width(), area.height()});
    }
    if (left_) {
        if (side == DrawerSide::Left) {
            left_->view()->setFrame({0, 0, drawerWidth_, area.height()});
            if (left_->view()->superview() != view().get()) {
                view()->insertSubview(left_->view(), 0);
            }
        } else if (left_->isViewLoaded() && left_->view()->superview() == view().get()) {
            left_->view()->removeFromSuperview();
        }
    }
    updateTouchTakers();
}

void SideDrawerController::reportVisualState(double percentVisible) {
    if (leftVisualState_ && left_) {
        leftVisualState_(*this, DrawerSide::Left, percentVisible);
    }
}

void SideDrawerController::moveTo(DrawerSide side, bool animated,
                                  std::function<void(bool finished)> completion) {
    const bool opening = side == DrawerSide::Left && openSide_ != DrawerSide::Left;
    const bool closing = side == DrawerSide::None && openSide_ == DrawerSide::Left;
    ViewController* drawer = left_.get();
    // The keyboard would cover the drawer's lower part: it goes as the drawer begins to open.
    if (opening && isViewLoaded() && view()->window() != nullptr) {
        view()->window()->endEditing();
    }
    openSide_ = side;
    const std::uint64_t move = ++moves_;
    updateTouchTakers();
    if (drawer != nullptr && isShowing() && (opening || closing)) {
        drawer->beginAppearanceTransition(opening, animated);
    }
    // The last move wins: a slide that a later move overtook leaves the layout and the drawer's
    // appearance to that move, and its completion hears it did not finish.
    auto finish = [this, drawer, opening, closing, move, completion = std::move(completion)](bool finished) {
        const bool overtaken = move != moves_;
        if (!overtaken && closing) {
            layoutFor(DrawerSide::None);
        }
        if (!overtaken && drawer != nullptr && drawer->appearanceState() != AppearanceState::Appeared &&
            drawer->appearanceState() != AppearanceState::Disappeared && (opening || closing)) {
            drawer->endAppearanceTransition();
        }
        if (completion) {
            completion(finished && !overtaken);
        }
    };
    reportVisualState(side == DrawerSide::Left ? 1 : 0);
    if (!isViewLoaded() || !animated) {
        layoutFor(side);
        finish(true);
        return;
    }
    if (opening) {
        layoutFor(DrawerSide::None);
        left_->view()->setFrame({0, 0, drawerWidth_, view()->bounds().height()});
        view()->insertSubview(left_->view(), 0);
    }
    const double shift = side == DrawerSide::Left ? drawerWidth_ : 0;
    Animation::animate(
        Duration(kAnimationSeconds),
        [&] {
            if (center_) {
                const Rect frame = center_->view()->frame();
                center_->view()->setFrame({shift, 0, frame.width(), frame.height()});
            }
        },
        std::move(finish));
}

void SideDrawerController::toggleLeftDrawer(bool animated, std::function<void(bool finished)> completion) {
    moveTo(openSide_ == DrawerSide::Left ? DrawerSide::None : DrawerSide::Left, animated,
           std::move(completion));
}

void SideDrawerController::openLeftDrawer(bool animated, std::function<void(bool finished)> completion) {
    moveTo(DrawerSide::Left, animated, std::move(completion));
}

void SideDrawerController::closeDrawer(bool animated, std::function<void(bool finished)> completion) {
    moveTo(DrawerSide::None, animated, std::move(completion));
}

void SideDrawerController::setCenterViewController(std::shared_ptr<ViewController> center,
                                                   bool withCloseAnimation,
                                                   std::function<void(bool finished)> completion) {
    if (!center || center == center_) {
        closeDrawer(withCloseAnimation, std::move(completion));
        return;
    }
    const bool showing = isShowing();
    if (center_) {
        if (showing) {
            center_->beginAppearanceTransition(false, false);
        }
        if (center_->isViewLoaded()) {
            center_->view()->removeFromSuperview();
        }
        if (showing) {
            center_->endAppearanceTransition();
        }
        center_->removeFromParentViewController();
    }
    center_ = std::move(center);
    addChildViewController(center_);
    if (showing) {
        center_->beginAppearanceTransition(true, false);
    }
    layoutFor(openSide_);
    if (showing) {
        center_->endAppearanceTransition();
    }
    closeDrawer(withCloseAnimation, std::move(completion));
}

bool SideDrawerController::handleGesture(unsigned gesture, double translationX) {
    const bool isPan = (gesture & kPanningGestures) != 0;
    if (openSide_ == DrawerSide::Left) {
        if (isPan && translationX > 0 && ((openMask_ | closeMask_) & gesture) != 0) {
            pullFurther(translationX);
            return false;
        }
        if ((closeMask_ & gesture) == 0 || (isPan && translationX >= 0)) {
            return false;
        }
        closeDrawer(true);
        return true;
    }
    if ((openMask_ & gesture & kOpeningGestures) == 0 || translationX <= 0) {
        return false;
    }
    openLeftDrawer(true);
    return true;
}

// The owner's visual state shapes the over-pulled drawer; on release it settles back at its full width.
void SideDrawerController::pullFurther(double translationX) {
    if (drawerWidth_ <= 0) {
        return;
    }
    reportVisualState(1 + translationX / drawerWidth_);
    reportVisualState(1);
}

SideDrawerController* SideDrawerController::drawerOf(const ViewController& screen) {
    for (ViewController* parent = screen.parentViewController(); parent != nullptr;
         parent = parent->parentViewController()) {
        if (auto* drawer = dynamic_cast<SideDrawerController*>(parent)) {
            return drawer;
        }
    }
    return nullptr;
}

}  // namespace vorn::platform
