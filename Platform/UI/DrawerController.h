// The side-drawer container: a centre screen with a left drawer screen behind it. The centre slides
// right to show the drawer, in code (toggle, close) or by the gestures its masks allow; the centre
// screen can be replaced while the drawer closes. A visual-state callback hears how much of the
// drawer shows.
#pragma once

#include <functional>

#include "Platform/UI/ViewController.h"

namespace vorn::platform {

// Gestures that open or close the drawer, combined as a mask.
struct DrawerGesture {
    static constexpr unsigned None = 0;
    static constexpr unsigned PanningNavigationBar = 1u << 1;
    static constexpr unsigned PanningCenterView = 1u << 2;
    static constexpr unsigned BezelPanningCenterView = 1u << 3;
    static constexpr unsigned TapNavigationBar = 1u << 4;
    static constexpr unsigned TapCenterView = 1u << 5;
    static constexpr unsigned PanningDrawerView = 1u << 6;
};

enum class DrawerSide { None, Left, Right };

class DrawerController : public ViewController {
  public:
    using Completion = std::function<void(bool finished)>;
    using VisualState = std::function<void(DrawerController& drawer, DrawerSide side, double percentVisible)>;

    static constexpr double kDefaultDrawerWidth = 280;

    DrawerController(std::shared_ptr<ViewController> center, std::shared_ptr<ViewController> left);
    ~DrawerController() override;

    // The drawer that holds the screen (through any containers between), or none.
    static DrawerController* drawerOf(const ViewController& controller);

    ViewController* centerViewController() const { return center_.get(); }
    ViewController* leftDrawerViewController() const { return left_.get(); }
    DrawerSide openSide() const { return open_ ? DrawerSide::Left : DrawerSide::None; }

    unsigned openDrawerGestureMask() const { return openMask_; }
    void setOpenDrawerGestureMask(unsigned mask) { openMask_ = mask; }
    unsigned closeDrawerGestureMask() const { return closeMask_; }
    void setCloseDrawerGestureMask(unsigned mask) { closeMask_ = mask; }
    double maximumLeftDrawerWidth() const { return drawerWidth_; }
    void setMaximumLeftDrawerWidth(double width) { drawerWidth_ = width; }
    void setDrawerVisualStateBlock(VisualState block) { visualState_ = std::move(block); }

    // Only the left side exists: asking for the right does nothing and completes unfinished.
    void toggleDrawerSide(DrawerSide side, bool animated, Completion completion = {});
    void closeDrawer(bool animated, Completion completion = {});
    // Puts a new centre screen in place, closing the drawer on the way when `closeAnimated`.
    void setCenterViewController(std::shared_ptr<ViewController> center, bool closeAnimated,
                                 Completion completion = {});

    // Touch delivery: a gesture of that kind; a pan moves by `translationX` (right is positive).
    // Answers whether the drawer opened or closed because of it.
    bool gesture(unsigned kind, double translationX = 0);

    void loadView() override;

  protected:
    std::vector<ViewController*> appearanceChildren() const override;

  private:
    void slide(bool open, bool animated, Completion completion);
    void layoutChildren();
    void tellVisualState(double percentVisible);

    std::shared_ptr<ViewController> center_;
    std::shared_ptr<ViewController> left_;
    unsigned openMask_ = DrawerGesture::None;
    unsigned closeMask_ = DrawerGesture::None;
    double drawerWidth_ = kDefaultDrawerWidth;
    bool open_ = false;
    VisualState visualState_;
    Transition slide_;
};

}  // namespace vorn::platform
