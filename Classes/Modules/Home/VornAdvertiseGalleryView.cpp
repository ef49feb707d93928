/*
 * Builds a picture viewer from a zooming scroll view with the image inside it and a close icon and
 * button on top. The constructor builds every part, so the other methods use them without null
 * checks. A caller gives the picture with configureImageUrl and calls show, which attaches the
 * view to the key window; the close button ends in dismiss, which detaches it.
 */
#include "Classes/Modules/Home/VornAdvertiseGalleryView.h"

#include "Classes/Widgets/VornShowImageView.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace vorn {
namespace {

platform::Rect screenBounds() {
    return platform::Screen::main().bounds();
}

}  // namespace

VornAdvertiseGalleryView::VornAdvertiseGalleryView() : VornAdvertiseGalleryView(screenBounds()) {}

VornAdvertiseGalleryView::VornAdvertiseGalleryView(const platform::Rect& frame) : View(frame) {
    refreshView();
}

// Each part has its own null test, so a second call adds no second subview or gesture. The order
// of adding matters: the close icon and button come after the scroll view and therefore lie above
// the picture, where the button can receive its taps.
void VornAdvertiseGalleryView::refreshView() {
    setBackgroundColor(platform::Color::black());
    // The parts are sized from the screen, whatever frame the constructor was given.
    const platform::Rect whole = screenBounds();
    const double width = whole.width();
    if (!contentScrollView_) {
        contentScrollView_ = std::make_shared<platform::ScrollView>(whole);
        contentScrollView_->setBackgroundColor(platform::Color::clear());
        contentScrollView_->setShowsHorizontalScrollIndicator(false);
        contentScrollView_->setShowsVerticalScrollIndicator(false);
        contentScrollView_->setMinimumZoomScale(1);
        contentScrollView_->setMaximumZoomScale(kMaximumZoom);
        contentScrollView_->setDelegate(this);
        addSubview(contentScrollView_);
    }
    if (!showImageView_) {
        showImageView_ = std::make_shared<VornImageView>(whole);
        showImageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
        showImageView_->setBackgroundColor(platform::Color::clear());
        contentScrollView_->addSubview(showImageView_);
    }
    if (!closeImageView_) {
        closeImageView_ = std::make_shared<platform::ImageView>(platform::Rect(width - 51, 29, 32, 32));
        closeImageView_->setImage(platform::Image::named("icon-image-cancel.png"));
        addSubview(closeImageView_);
    }
    if (!closeButton_) {
        // The clear button is the touch area around the smaller icon. On a screen 320 wide the
        // icon spans x 269 to 301 and the button 260 to 310, a margin of 9 on each side, and the
        // same holds vertically.
        closeButton_ = std::make_shared<platform::Button>(platform::Rect(width - 60, 20, 50, 50));
        closeButton_->setBackgroundColor(platform::Color::clear());
        closeButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                                [this](platform::Control&) { dismiss(); });
        addSubview(closeButton_);
    }
    if (!doubleGest_) {
        doubleGest_ = std::make_shared<platform::TapGestureRecognizer>(
            [this](platform::GestureRecognizer&) { doubleTap(); });
        doubleGest_->setNumberOfTapsRequired(2);
        contentScrollView_->addGestureRecognizer(doubleGest_);
    }
}

void VornAdvertiseGalleryView::configureImageUrl(const std::string& url) {
    // Clears the previous picture first, so that it does not stay visible while the new one loads.
    showImageView_->setImage(nullptr);
    showImageView_->setNetworkImageByLocalFirst(url, showImageView_->frame().size, true);
}

void VornAdvertiseGalleryView::show() {
    const platform::Rect whole = screenBounds();
    const platform::Rect closed(0, 0, whole.width(), 0);
    showImageView_->setFrame(closed);
    contentScrollView_->setFrame(closed);
    setFrame(closed);
    // The parts get their full size before the animation starts, so only the overlay's own frame
    // grows, from height 0 to the screen's.
    contentScrollView_->setFrame(whole);
    showImageView_->setFrame(whole);
    // shared_from_this needs the overlay to be owned by a shared_ptr already. Without a key window
    // nothing is attached.
    if (const auto& window = platform::Application::shared().keyWindow()) {
        window->addSubview(std::static_pointer_cast<platform::View>(shared_from_this()));
    }
    platform::Animation::animate(platform::Duration(kShowSeconds), [this, whole] { setFrame(whole); });
}

void VornAdvertiseGalleryView::dismiss() {
    removeFromSuperview();
}

void VornAdvertiseGalleryView::doubleTap() {
    contentScrollView_->setZoomScale(contentScrollView_->zoomScale() == 1 ? 2 : 1, false);
}

// Centres the same view that viewForZooming names as the one to scale.
void VornAdvertiseGalleryView::didZoom(platform::ScrollView& scrollView) {
    centreZoomed(*showImageView_, scrollView);
}

}  // namespace vorn
