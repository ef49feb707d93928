/*
 * Shows the first picture of a list full screen, in a scroll view that does the zooming. The list
 * must be set before the view loads, because viewDidLoad runs initView, which sizes the scroll
 * view and then has refreshView fill in the title and picture. After that, zoom steps reach
 * didZoom, which keeps the picture centred, and taps reach showTopView, which toggles the bar. The
 * navigation bar is hidden on appearing and restored on leaving.
 */
#include "Classes/Modules/Gallery/VornShowImageViewController.h"

#include "Classes/Screens/BackButton.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Widgets/EncodableImage.h"
#include "Classes/Widgets/VornShowImageView.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/NavigationController.h"

namespace vorn {
namespace {

// The screen's own layout: a translucent black bar over the top of the picture.
const platform::Rect kBackButtonFrame{5, 7, 30, 30};
// The title's middle is at 45 + 230 / 2 = 160, the centre of a screen 320 points wide, though the
// back button takes up the left edge.
const platform::Rect kTitleFrame{45, 0, 230, VornShowImageViewController::kTopBarHeight};

}  // namespace

// The scroll view is shared and may outlive the screen, so its delegate pointer is cleared. It is
// null if the view never loaded.
VornShowImageViewController::~VornShowImageViewController() {
    if (containerScrollView_) {
        containerScrollView_->setDelegate(nullptr);
    }
}

void VornShowImageViewController::setDataResource(const platform::Dictionary& pictures) {
    dataResource_ = pictures;
}

// Builds the views without content. The scroll view is added before the bar, so the bar lies over
// the picture.
void VornShowImageViewController::loadView() {
    VornBaseViewController::loadView();
    platform::View& root = *view();
    root.setBackgroundColor(platform::Color::black());
    containerScrollView_ = std::make_shared<platform::ScrollView>(root.bounds());
    containerScrollView_->setMaximumZoomScale(kMaximumZoom);
    // Zooming depends on the delegate: viewForZooming names the picture as the view to scale, and
    // the maximum scale alone would have no effect.
    containerScrollView_->setDelegate(this);
    showImageView_ = std::make_shared<platform::ImageView>();
    containerScrollView_->addSubview(showImageView_);
    root.addSubview(containerScrollView_);

    topMaskView_ =
        std::make_shared<platform::View>(platform::Rect{0, 0, root.bounds().width(), kTopBarHeight});
    topMaskView_->setBackgroundColor(platform::Color::rgba(0, 0, 0, 0.6));
    backButton_ = std::make_shared<platform::Button>(kBackButtonFrame);
    backButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { popController(); });
    topTitleLabel_ = std::make_shared<platform::Label>(kTitleFrame);
    topTitleLabel_->setTextColor(platform::Color::white());
    topTitleLabel_->setTextAlignment(platform::TextAlignment::Center);
    topMaskView_->addSubview(backButton_);
    topMaskView_->addSubview(topTitleLabel_);
    root.addSubview(topMaskView_);
}

void VornShowImageViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

void VornShowImageViewController::initView() {
    // Room is left at the bottom only when the home layout keeps its bar there; otherwise the
    // picture area takes the full height.
    const double bottomMargin = screens::homeLayoutKeepsBottomBar() ? getBottomMargin() : 0;
    screens::dressAsBackButton(*backButton_);
    const platform::Rect frame = containerScrollView_->frame();
    // The final size has to be set before refreshView, which fits the picture to this scroll view.
    containerScrollView_->setFrame({frame.x(), 0, frame.width(), getViewFrameHeight() - bottomMargin});
    view()->bringSubviewToFront(*topMaskView_);
    refreshView();
    // The recognizer sits on the root view, so a tap on the picture toggles the bar as well as one
    // on the black around it.
    view()->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        [this](platform::GestureRecognizer&) { showTopView(); }));
}

void VornShowImageViewController::refreshView() {
    const platform::Dictionary& first = platform::valueAtIndex(dataResource_, 0);
    const std::string title = platform::stringForKey(first, "title");
    topTitleLabel_->setText(platform::isBlank(title) ? std::string() : title);
    // A picture that is not in the cache comes back null, which leaves the image view empty.
    const platform::ImagePtr picture = cachedImage(platform::stringForKey(first, "pictureURL"));
    showImageView_->setImage(picture);
    // Without a picture, or with a side of zero, there is nothing to fit, and the image view keeps
    // its frame.
    if (picture && picture->size().width != 0 && picture->size().height != 0) {
        fitAndCentre(*showImageView_, *picture, *containerScrollView_);
    }
}

void VornShowImageViewController::showTopView() {
    // Only an alpha of exactly 1 counts as showing; from any other value the bar goes to fully
    // visible.
    const double alpha = topMaskView_->alpha() == 1 ? 0 : 1;
    platform::Animation::animate(platform::Duration(kTopBarFadeSeconds),
                                 [this, alpha] { topMaskView_->setAlpha(alpha); });
}

// Zooming changes the picture's size inside the scroll view, so it has to be centred again at each
// step.
void VornShowImageViewController::didZoom(platform::ScrollView& scrollView) {
    centreZoomed(*showImageView_, scrollView);
}

// The navigation bar belongs to the whole stack, not to this screen, so hiding it here must be
// matched by viewWillDisappear.
void VornShowImageViewController::viewWillAppear(bool animated) {
    VornBaseViewController::viewWillAppear(animated);
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, true);
    }
}

// Without this the next screen in the stack would appear with no navigation bar.
void VornShowImageViewController::viewWillDisappear(bool animated) {
    VornBaseViewController::viewWillDisappear(animated);
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, true);
    }
}

}  // namespace vorn
