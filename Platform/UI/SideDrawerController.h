// The side-drawer container: a centre screen and a left drawer screen beneath it (there is no right
// drawer). Opening puts the keyboard away, slides the centre aside by the drawer's width and shows the
// drawer; the last of overlapping moves decides where the drawer rests; the gesture
// masks say which touches open and close it; a visual-state callback per side lets the owner shape the
// drawer while it moves. The centre can be replaced while the drawer closes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/ViewController.h"

namespace vorn::platform {

enum class DrawerSide { None, Left, Right };

// Which gestures open or close the drawer (combinable).
struct DrawerGesture {
    static constexpr unsigned None = 0;
    static constexpr unsigned PanningNavigationBar = 2;
    static constexpr unsigned PanningCenterView = 4;
    static constexpr unsigned BezelPanningCenterView = 8;
    static constexpr unsigned TapNavigationBar = 16;
    static constexpr unsigned TapCenterView = 32;
    static constexpr unsigned PanningDrawerView = 64;
};

class SideDrawerController : public ViewController {
  public:
    static constexpr double kDefaultDrawerWidth = 280;
    static constexpr double kAnimationSeconds = 0.35;

    // The drawer's screen, its side and how far it is open (0 closed, 1 open, above 1 pulled further).
    using VisualStateCallback = std::function<void(SideDrawerController&, DrawerSide, double percentVisible)>;

    SideDrawerController(std::shared_ptr<ViewController> center, std::shared_ptr<ViewController> left);

    const std::shared_ptr<ViewController>& centerViewController() const { return center_; }
    const std::shared_ptr<ViewController>& leftDrawerViewController() const { return left_; }
    DrawerSide openSide() const { return openSide_; }
    double maximumLeftDrawerWidth() const { return drawerWidth_; }
    void setMaximumLeftDrawerWidth(double width) { drawerWidth_ = width; }

    unsigned openDrawerGestureModeMask() const { return openMask_; }
    void setOpenDrawerGestureModeMask(unsigned mask) { openMask_ = mask; }
    unsigned closeDrawerGestureModeMask() const { return closeMask_; }
    void setCloseDrawerGestureModeMask(unsigned mask) { closeMask_ = mask; }
    void setDrawerVisualStateCallback(DrawerSide side, VisualStateCallback callback);

    void toggleLeftDrawer(bool animated, std::function<void(bool finished)> completion = {});
    void openLeftDrawer(bool animated, std::function<void(bool finished)> completion = {});
    void closeDrawer(bool animated, std::function<void(bool finished)> completion = {});
    // Shows `center` in place of the current centre, closing the drawer.
    void setCenterViewController(std::shared_ptr<ViewController> center, bool withCloseAnimation,
                                 std::function<void(bool finished)> completion = {});

    // A gesture of the given kind on the drawer; a pan moves by `translationX` (right is positive): it
    // opens when it moves right and closes when it moves left, as the masks allow; taps only close.
    // Pulling an open drawer further right reports a visible fraction above 1 to the visual state, which
    // springs back to 1. Answers whether the drawer opened or closed. The drawer's view hears the window's
    // touches itself (Touch.h): sideways pans that nothing inside takes, from the screen's edge (the
    // centre's first 20 points), on the centre's navigation bar, on the centre or on the open drawer, and,
    // while the drawer is open, taps on the centre, which then takes no touches of its own.
    bool handleGesture(unsigned gesture, double translationX = 0);

    // The drawer that holds `screen`, or none.
    static SideDrawerController* drawerOf(const ViewController& screen);

    void loadView() override;

  private:
    void heardPan(const PanGestureRecognizer& pan);
    // The kind of gesture a touch at `location` (the drawer's view) makes; none for a tap on the drawer.
    unsigned gestureAt(Point location, bool isPan);
    bool inCentreNavigationBar(Point location);
    void updateTouchTakers();
    void moveTo(DrawerSide side, bool animated, std::function<void(bool finished)> completion);
    void layoutFor(DrawerSide side);
    void reportVisualState(double percentVisible);
    void pullFurther(double translationX);

    std::shared_ptr<ViewController> center_;
    std::shared_ptr<ViewController> left_;
    DrawerSide openSide_ = DrawerSide::None;
    double drawerWidth_ = kDefaultDrawerWidth;
    unsigned openMask_ = DrawerGesture::None;
    unsigned closeMask_ = DrawerGesture::None;
    VisualStateCallback leftVisualState_;
    TapGestureRecognizer* tapRecognizer_ = nullptr;  // owned by the view
    unsigned panGesture_ = DrawerGesture::None;      // the pan under way, as it began
    std::uint64_t moves_ = 0;                        // counts the moves; the latest one lays the drawer out
};

}  // namespace vorn::platform
