/*
 * Builds a zoomable picture page in loadView, then sizes it, fills in the title and starts the
 * picture download from viewDidLoad. A picture that arrives goes into the image view and is then
 * fitted to the scroll view's frame, so that frame has to be final before the download starts. The
 * scroll view calls back here during a pinch to learn which view to scale and to have it centred
 * again. The navigation bar is hidden while the page is in view, since the page has its own title
 * strip and back button.
 */
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController.h"

#include <algorithm>

#include "Classes/Screens/BackButton.h"
#include "Classes/Screens/SharePicture.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::information {
namespace {

// The page's own layout: the title strip across the top, the back button at its left.
constexpr double kStripHeight = 44;
// Centred in the strip's height: 7 above, 30 for the button and 7 below make 44.
const platform::Rect kBackFrame{5, 7, 50, 30};
// Counted from the fitted size: a picture fitted to 320 wide can be pinched up to 960.
constexpr double kMaximumZoom = 3;

}  // namespace

QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController::
    ~QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController() {
    // The pointer is null if the view was never loaded. Otherwise the root view shares the scroll
    // view and may keep it longer than this controller, so it must not go on pointing here.
    if (containerScrollView_) {
        containerScrollView_->setDelegate(nullptr);
    }
}

void QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController::loadView() {
    // Has to come first, because view() is read on the next line.
    VornBaseViewController::loadView();
    platform::View& root = *view();
    const double width = root.bounds().width();
    containerScrollView_ = std::make_shared<platform::ScrollView>(root.bounds());
    containerScrollView_->setMaximumZoomScale(kMaximumZoom);
    containerScrollView_->setDelegate(this);
    showImageView_ = std::make_shared<platform::ImageView>(root.bounds());
    indicatorView_ =
        std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::White);
    indicatorView_->setFrame({width / 2 - 10, root.bounds().height() / 2 - 10, 20, 20});
    indicatorView_->startAnimating();
    topMaskView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, kStripHeight});
    topMaskView_->setBackgroundColor(platform::Color::white(0, 0.5));
    // Starts at 60 to clear the back button, which ends at 55, and leaves the same 60 on the right
    // so that the text is centred on the page. At a width of 320 it runs from 60 to 260.
    topTitleLabel_ = std::make_shared<platform::Label>(platform::Rect{60, 0, width - 120, kStripHeight});
    topTitleLabel_->setTextColor(platform::Color::white());
    topTitleLabel_->setTextAlignment(platform::TextAlignment::Center);
    backButton_ = std::make_shared<platform::Button>(kBackFrame);
    backButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { popController(); });
    topMaskView_->addSubview(topTitleLabel_);
    topMaskView_->addSubview(backButton_);
    // Only the picture goes inside the scroll view. The spinner and the strip are added to the
    // root, so they neither scroll nor zoom.
    containerScrollView_->addSubview(showImageView_);
    root.addSubview(containerScrollView_);
    root.addSubview(indicatorView_);
    root.addSubview(topMaskView_);
}

void QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

void QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController::viewWillAppear(bool animated) {
    VornBaseViewController::viewWillAppear(animated);
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, true);
    }
}

void QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController::viewWillDisappear(bool animated) {
    VornBaseViewController::viewWillDisappear(animated);
    // Undoes viewWillAppear, so the next page on the stack gets its bar back. Keep the two calls
    // paired.
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, true);
    }
}

// Meant to run once per view: each call adds another tap recogniser, and every one of them would
// call showTopView.
void QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController::initView() {
    screens::dressAsBackButton(*backButton_);
    platform::Rect page = containerScrollView_->frame();
    page.origin.y = 0;
    // Only the bottom margin is taken off, as the strip lies over the picture instead of above it.
    // This must precede refreshView, because the fitting reads this frame.
    page.size.height = getViewFrameHeight() - getBottomMargin();
    containerScrollView_->setFrame(page);
    view()->bringSubviewToFront(*topMaskView_);
    refreshView();
    view()->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        [this](platform::GestureRecognizer&) { showTopView(); }));
}

void QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController::showTopView() {
    const double alpha = topMaskView_->alpha() == 1 ? 0 : 1;
    platform::Animation::animate(platform::Duration(0.2), [this, alpha] { topMaskView_->setAlpha(alpha); });
}

void QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController::refreshView() {
    const platform::Dictionary& first = platform::valueAtIndex(dataResource_, 0);
    const platform::Dictionary& title = platform::valueForKey(first, "title");
    // The type is tested before the text is read, so a missing or non-text title is never read as
    // a string. The label is set in either case, which clears an earlier title.
    topTitleLabel_->setText(title.is_string() && !platform::isBlank(title.get_ref<const std::string&>())
                                ? title.get<std::string>()
                                : std::string());
    const std::string picture = platform::stringForKey(first, "pictureURL");
    if (picture.empty()) {
        indicatorView_->stopAnimating();
        return;
    }
    // A picture that cannot be fetched leaves the page empty, without the spinner.
    screens::loadSharePicture(
        picture, weak_from_this(), [this](const platform::ImagePtr& image) { showPicture(image); },
        [this] {
            indicatorView_->stopAnimating();
            indicatorView_->setHidden(true);
        });
}

void QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController::showPicture(const platform::ImagePtr& picture) {
    // The image has to be set first, since resetShowImageViewArea reads it back from the image
    // view.
    showImageView_->setImage(picture);
    resetShowImageViewArea();
}

void QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController::resetShowImageViewArea() {
    // Done ahead of the checks below, so the spinner is gone even when there is nothing to fit.
    indicatorView_->stopAnimating();
    indicatorView_->setHidden(true);
    const platform::ImagePtr& picture = showImageView_->image();
    if (!picture) {
        return;
    }
    const double w = picture->size().width;
    const double h = picture->size().height;
    const double width = containerScrollView_->frame().width();
    const double height = containerScrollView_->frame().height();
    // These three are divisors below. The page width is not, so a width of 0 merely gives an empty
    // frame.
    if (w <= 0 || h <= 0 || height <= 0) {
        return;
    }
    // The side that runs out first sets the scale. On a 320 by 480 page, an 800 by 600 picture
    // (0.67 against 1.33) becomes 320 by 240 with 120 above and below; a 300 by 900 one becomes
    // 160 by 480 with 80 at each side.
    const platform::Size fitted = width / height < w / h ? platform::Size{width, h * width / w}
                                                         : platform::Size{w * height / h, height};
    showImageView_->setFrame(
        {(width - fitted.width) / 2, (height - fitted.height) / 2, fitted.width, fitted.height});
}

platform::View* QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController::viewForZooming(
    platform::ScrollView& /*scrollView*/) {
    return showImageView_.get();
}

void QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController::didZoom(platform::ScrollView& scrollView) {
    const platform::Size content = scrollView.contentSize();
    const platform::Rect frame = scrollView.frame();
    // Along each axis the larger of content and page decides the centre. With a 320 by 480 page
    // and content zoomed to 640 by 360, the centre is (320, 240): half the content across, half
    // the page down.
    showImageView_->setCenter(
        {std::max(content.width, frame.width()) / 2, std::max(content.height, frame.height()) / 2});
}

}  // namespace vorn::information
