#include "Classes/Screens/NavigationBarSkin.h"

#include "Classes/Screens/SkinPictures.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Platform/UI/GraphicsContext.h"

namespace vorn::screens {
namespace {

constexpr double kBarWidth = 320;

}  // namespace

void drawNavigationBar(platform::NavigationBar& bar) {
    const platform::ImagePtr picture = navigationBarPicture();
    const double height = templateTabBarHeight();
    if (!picture || height <= 0) {
        return;
    }
    platform::GraphicsContext canvas(bar.bounds().size, false, 0);
    canvas.drawImage(*picture, platform::Rect(0, 0, kBarWidth, height));
    bar.setBackgroundImage(canvas.makeImage()->withName(picture->name()));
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
    if (sharedView_ && sharedView_->superview() == &bar) {
        bar.sendSubviewToBack(*sharedView_);
    }
}

}  // namespace vorn::screens
