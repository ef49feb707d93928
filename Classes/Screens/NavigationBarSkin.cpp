/*
 * Skins navigation bars in two separate ways. The first sets a background image on an existing
 * bar, either the project picture, drawn once and reused while its inputs stay the same, or a
 * screen's own picture. The second builds a new bar with a picture view inside it and remembers
 * that view in a process-wide object, so that later inserts can keep it lowest.
 */
#include "Classes/Screens/NavigationBarSkin.h"

#include "Classes/Screens/SkinPictures.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/Screen.h"

namespace vorn::screens {
namespace {

constexpr double kBarWidth = 320;

// Every navigation controller of the tabs draws the same picture on a bar of the same size: the last
// drawing is kept and shared while the picture, the bar's size, the drawn height and the screen's scale
// stay the same.
class DrawnBarBackground {
  public:
    platform::ImagePtr drawing(const platform::ImagePtr& picture, platform::Size barSize, double height) {
        if (!drawing_ || picture != picture_ || barSize != barSize_ || height != height_ ||
            drawing_->scale() != platform::Screen::main().scale()) {
            platform::GraphicsContext canvas(barSize, false, 0);
            // The canvas is as large as the bar, not the picture: with a bar 44 high and a height
            // of 49, the lowest 5 points fall outside and are lost.
            canvas.drawImage(*picture, platform::Rect(0, 0, kBarWidth, height));
            drawing_ = canvas.makeImage()->withName(picture->name());
            picture_ = picture;
            barSize_ = barSize;
            height_ = height;
        }
        return drawing_;
    }

  private:
    platform::ImagePtr picture_;
    platform::Size barSize_;
    double height_ = 0;
    platform::ImagePtr drawing_;
};

}  // namespace

void drawNavigationBar(platform::NavigationBar& bar) {
    const platform::ImagePtr picture = navigationBarPicture();
    const double height = templateTabBarHeight();
    if (!picture || height <= 0) {
        return;
    }
    bar.setBackgroundImage(
        platform::instanceForEnvironment<DrawnBarBackground>().drawing(picture, bar.bounds().size, height));
}

void setNavigationBarBackground(platform::NavigationBar& bar, platform::ImagePtr picture) {
    bar.setBackgroundImage(fittedToNavigationBar(std::move(picture)));
}

NavigationBarBackground& NavigationBarBackground::shared() {
    static NavigationBarBackground background;
    return background;
}

std::shared_ptr<platform::NavigationBar> NavigationBarBackground::barWithBackground(
    const platform::NavigationBar& receiving, platform::ImagePtr picture) {
    auto bar = std::make_shared<platform::NavigationBar>(
        platform::Rect(0, 0, kBarWidth, platform::NavigationBar::kHeight));
    if (picture) {
        // Only the newest view is remembered. A call without a picture leaves the remembered one
        // as it was.
        sharedView_ = std::make_shared<platform::ImageView>(std::move(picture));
        sharedView_->setFrame({{0, 0}, receiving.frame().size});
        bar->addSubview(sharedView_);
        bar->sendSubviewToBack(*sharedView_);
    }
    return bar;
}

void NavigationBarBackground::insertSubview(platform::NavigationBar& bar,
                                            std::shared_ptr<platform::View> view, std::size_t index) {
    bar.insertSubview(std::move(view), index);
    // An insert at index 0 would put the view beneath the background, so the background is sent
    // back again. The superview test leaves bars that do not hold the remembered view untouched.
    if (sharedView_ && sharedView_->superview() == &bar) {
        bar.sendSubviewToBack(*sharedView_);
    }
}

}  // namespace vorn::screens
