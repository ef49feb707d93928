/*
 * Shows one picture full screen on black, with zooming and a title bar that a tap hides or brings
 * back. initView sets the frames and then calls refreshView, which takes the first entry of
 * dataResource_ and gets its picture from the cache or through the image engine. Both ways end in
 * fitImage, which sizes the picture to the scroll view; a downloaded one is also saved under its
 * address. After that the scroll view calls back for the view to zoom and to have it centred.
 */
#include "Classes/Modules/Community/VornCircleBaseShowImageViewController.h"

#include "Classes/Screens/BackButton.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Widgets/EncodableImage.h"
#include "Classes/Widgets/VornShowImageView.h"
#include "Platform/Foundation/OwnedCallback.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::community {
namespace {

// The area under the status bar, and the top bar over the picture.
constexpr double kStatusBarHeight = 20;
const platform::Rect kTopBarFrame{0, 0, 320, 44};
const platform::Rect kBackFrame{5, 7, 50, 30};
const platform::Rect kTitleFrame{60, 7, 200, 30};

}  // namespace

VornCircleBaseShowImageViewController::~VornCircleBaseShowImageViewController() {
    // The scroll view exists once loadView has run, and it may outlive the page, so its pointer
    // back is cleared.
    if (containerScrollView_) {
        containerScrollView_->setDelegate(nullptr);
    }
}

void VornCircleBaseShowImageViewController::loadView() {
    VornBaseViewController::loadView();
    view()->setBackgroundColor(platform::Color::black());
    contentView_ = std::make_shared<platform::View>(view()->bounds());
    containerScrollView_ = std::make_shared<platform::ScrollView>(view()->bounds());
    containerScrollView_->setMinimumZoomScale(1);
    containerScrollView_->setMaximumZoomScale(kMaximumZoom);
    // Starts without a size; fitImage gives it one when there is a picture.
    showImageView_ = std::make_shared<platform::ImageView>(platform::Rect{});
    containerScrollView_->addSubview(showImageView_);
    contentView_->addSubview(containerScrollView_);
    // The bar goes into contentView_ beside the scroll view and not inside it, so zooming and
    // scrolling leave it in place.
    topMaskView_ = std::make_shared<platform::View>(kTopBarFrame);
    topMaskView_->setBackgroundColor(platform::Color::white(0, 0.5));
    backButton_ = std::make_shared<platform::Button>(kBackFrame);
    backButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { popController(); });
    topTitleLabel_ = std::make_shared<platform::Label>(kTitleFrame);
    topTitleLabel_->setTextColor(platform::Color::white());
    topTitleLabel_->setTextAlignment(platform::TextAlignment::Center);
    topMaskView_->addSubview(backButton_);
    topMaskView_->addSubview(topTitleLabel_);
    contentView_->addSubview(topMaskView_);
    view()->addSubview(contentView_);
}

void VornCircleBaseShowImageViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

// Under the home layouts that keep their bottom bar the picture ends above it.
void VornCircleBaseShowImageViewController::initView() {
    const double bottom = screens::homeLayoutKeepsBottomBar() ? getBottomMargin() : 0;
    const double height = getViewFrameHeight() - bottom;
    screens::dressAsBackButton(*backButton_);
    // Only y and height are replaced; x and width stay as loadView took them from the view's
    // bounds.
    platform::Rect content = contentView_->frame();
    content.origin.y = kStatusBarHeight;
    content.size.height = height;
    contentView_->setFrame(content);
    platform::Rect scroll = containerScrollView_->frame();
    // This frame is relative to contentView_, which already starts below the status bar, so y is
    // 0; using 20 again would shift the picture down twice.
    scroll.origin.y = 0;
    scroll.size.height = height;
    containerScrollView_->setFrame(scroll);
    containerScrollView_->setDelegate(this);
    contentView_->bringSubviewToFront(*topMaskView_);
    // Has to follow the frames above: a cached picture is fitted at once, to the size the scroll
    // view has at that moment.
    refreshView();
    view()->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        [this](platform::GestureRecognizer&) { showTopView(); }));
}

void VornCircleBaseShowImageViewController::viewWillAppear(bool animated) {
    VornBaseViewController::viewWillAppear(animated);
    // This page brings its own bar, so the navigation bar is hidden while it shows and put back in
    // viewWillDisappear for the next screen.
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, animated);
    }
}

void VornCircleBaseShowImageViewController::viewWillDisappear(bool animated) {
    VornBaseViewController::viewWillDisappear(animated);
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, animated);
    }
}

void VornCircleBaseShowImageViewController::showTopView() {
    // A fully visible bar fades out; at any other alpha it goes back to 1.
    const double alpha = topMaskView_->alpha() == 1 ? 0 : 1;
    platform::Animation::animate(platform::Duration(kTopBarSeconds),
                                 [this, alpha] { topMaskView_->setAlpha(alpha); });
}

// A cached picture shows at once, without asking the network.
void VornCircleBaseShowImageViewController::refreshView() {
    const platform::Dictionary& entry = platform::valueAtIndex(dataResource_, 0);
    const platform::Dictionary& title = platform::valueForKey(entry, "title");
    // A title that is missing or blank empties the label, so no earlier text stays.
    topTitleLabel_->setText(platform::isBlankValue(title) ? std::string() : platform::stringValue(title));
    const std::string address = platform::stringForKey(entry, "pictureURL");
    // Returns before the waiting notice is shown, so there is nothing to dismiss on this path.
    if (const platform::ImagePtr cached = cachedImage(address)) {
        fitImage(cached);
        return;
    }
    progressHUD()->show(screens::languageText("WAITING_STRING"));
    // The engine is shared and can finish after the page is gone, while the callbacks use a bare
    // `this`. The weak pointer lets whileAlive drop them in that case without keeping the page
    // alive for the download.
    const std::weak_ptr<const void> owner = weak_from_this();
    VornImageEngine::sharedEngine()->loadImage(
        address,
        platform::whileAlive(owner, VornImageEngine::Completion(
                                        [this, address](const std::string& bytes, const std::string&, bool) {
                                            didLoadPicture(address, platform::Image::fromData(bytes));
                                        })),
        platform::whileAlive(
            owner, VornImageEngine::ErrorHandler([this](const platform::HttpError&, const std::string&) {
                progressHUD()->dismiss();
            })));
}

void VornCircleBaseShowImageViewController::didLoadPicture(const std::string& address,
                                                           const platform::ImagePtr& picture) {
    // Bytes that do not decode to a picture arrive as null: they are neither shown nor saved, but
    // the waiting notice goes in both cases.
    if (picture) {
        fitImage(picture);
        // Saved under the same address refreshView looks up.
        VornLocalManager::sharedManager().saveImageToLocal(address, EncodableImage(*picture));
    }
    progressHUD()->dismiss();
}

// The picture fills the frame's width when it is relatively wider, else its height, centred; one without
// a size is shown as it is.
void VornCircleBaseShowImageViewController::fitImage(const platform::ImagePtr& picture) {
    showImageView_->setImage(picture);
    // A null picture empties the view and skips the fitting, which needs the picture's size.
    if (picture) {
        fitAndCentre(*showImageView_, *picture, *containerScrollView_);
    }
}

platform::View* VornCircleBaseShowImageViewController::viewForZooming(platform::ScrollView& /*scrollView*/) {
    // Zooming scales the image view alone. The scroll view only borrows the pointer; the page
    // keeps ownership.
    return showImageView_.get();
}

// A picture smaller than the frame stays in its middle; a larger one fills the content.
void VornCircleBaseShowImageViewController::didZoom(platform::ScrollView& scrollView) {
    // Zooming changes the image view's size, so the centring done for the first fit no longer
    // holds and is worked out again.
    centreZoomed(*showImageView_, scrollView);
}

}  // namespace vorn::community
