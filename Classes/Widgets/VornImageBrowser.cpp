/*
 * Sets up a scroll view around one image view, then lets gestures and the zoom callback change it.
 * viewDidLoad() fills in missing settings before it builds the screen, because fitting the picture
 * reads them. Taps and pinches meet in the zoom scale: doubleTapAction() sets it, and didZoom()
 * recentres the picture, allows or stops scrolling and hides the bar. The isDoubleTaps_ flag links
 * the two tap handlers.
 */
#include "Classes/Widgets/VornImageBrowser.h"

#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/Device/PhotoAlbum.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"

namespace vorn {

using platform::Rect;

namespace {

constexpr const char* kSingleTapPerform = "detectSingleTap";

}  // namespace

VornImageBrowser::~VornImageBrowser() {
    // The delayed single tap captures a bare this, so it must not run after destruction.
    platform::RunLoop::main().cancelPerforms(this);
    // The scroll view exists once loadView() has run; it is shared, so it may outlive the browser
    // that is its delegate.
    if (scrollView_) {
        scrollView_->setDelegate(nullptr);
    }
}

void VornImageBrowser::loadView() {
    auto view = std::make_shared<platform::View>(Rect(0, 0, 320, 416));
    scrollView_ = std::make_shared<platform::ScrollView>(Rect(0, 0, 320, 416));
    imageView_ = std::make_shared<platform::ImageView>();
    scrollView_->addSubview(imageView_);
    view->addSubview(scrollView_);
    setView(view);
}

void VornImageBrowser::viewDidLoad() {
    initData();
    initView();
}

void VornImageBrowser::initData() {
    // Zero or less counts as not set, so the field's initial 0 picks the default.
    if (maxScale_ <= 0) {
        maxScale_ = kDefaultMaxScale;
    }
    if (minScale_ <= 0) {
        minScale_ = kDefaultMinScale;
    }
    if (!imageOnShow_) {
        imageOnShow_ = platform::Image::named("noView.png");
    }
}

void VornImageBrowser::initView() {
    if (imageOnShow_) {
        navigationItem().setRightBarButtonItem(std::make_shared<platform::BarButtonItem>(
            languageText("SAVE_STRING"), [this](platform::BarButtonItem&) { saveButtonAction(); }));
    }
    const Rect frame = scrollView_->frame();
    scrollView_->setFrame(Rect(frame.x(), frame.y(), frame.width(), getViewFrameHeight()));
    view()->setBackgroundColor(platform::Color::black());
    if (platform::NavigationController* navigation = navigationController()) {
        // Bar buttons take no tint of their own here: the bar carries it.
        navigation->navigationBar().setTintColor(platform::Color::black());
        navigation->setNavigationBarHidden(false, false);
    }
    auto single = std::make_shared<platform::TapGestureRecognizer>(
        [this](platform::GestureRecognizer&) { singleTapAction(); });
    auto twice = std::make_shared<platform::TapGestureRecognizer>(
        [this](platform::GestureRecognizer&) { doubleTapAction(); });
    twice->setNumberOfTapsRequired(2);
    scrollView_->addGestureRecognizer(single);
    scrollView_->addGestureRecognizer(twice);
    scrollView_->setDelegate(this);
    showImageOnBrowser(imageOnShow_);
}

double VornImageBrowser::getViewFrameHeight() {
    const double height = view()->bounds().height();
    // The mode is compared in pixels: 1136 gives 88 points more, while exactly 960 gives none.
    return platform::Screen::main().currentModeSize().height > 960 ? height + 88 : height;
}

void VornImageBrowser::showImageOnBrowser(const platform::ImagePtr& picture) {
    if (!picture) {
        return;
    }
    const auto w = static_cast<float>(picture->size().width);
    const auto h = static_cast<float>(picture->size().height);
    platform::Size shown{w, h};
    // The longer side decides the fit and the other follows in proportion: 1200 by 800 becomes 300
    // by 200, and 600 by 1200 becomes 200 by 400. A 100 by 50 picture keeps its size.
    if (w > h && w > kFitWidth) {
        shown = {kFitWidth, kFitWidth * h / w};
    } else if (w <= h && h > kFitHeight) {
        shown = {kFitHeight * w / h, kFitHeight};
    }
    imageView_->setFrame(Rect(imageView_->frame().origin, shown));
    imageView_->setImage(imageOnShow_);
    imageView_->setCenter(view()->bounds().center());
    scrollView_->setMinimumZoomScale(minScale_);
    scrollView_->setMaximumZoomScale(maxScale_);
    scrollView_->setZoomScale(minScale_);
}

platform::View* VornImageBrowser::viewForZooming(platform::ScrollView& /*scrollView*/) {
    return imageView_.get();
}

void VornImageBrowser::didZoom(platform::ScrollView& scrollView) {
    if (isNavigationBarShown()) {
        setNavigationBarHidden(true);
    }
    // Falling below the largest scale clears the flag, so single taps work again after pinching
    // out of a double-tap zoom.
    if (scrollView_->zoomScale() < maxScale_) {
        isDoubleTaps_ = false;
    }
    scrollView_->setScrollEnabled(scrollView_->zoomScale() > minScale_);
    const platform::Size content = scrollView.contentSize();
    const platform::Size bounds = scrollView.bounds().size;
    // Half the spare room is added on each axis: content 200 wide in bounds of 320 gives 60, so
    // the centre is 100 + 60 = 160. Content wider than the bounds gets 0 and is centred on itself.
    const double dx = bounds.width > content.width ? (bounds.width - content.width) / 2 : 0;
    const double dy = bounds.height > content.height ? (bounds.height - content.height) / 2 : 0;
    imageView_->setCenter({content.width / 2 + dx, content.height / 2 + dy});
}

bool VornImageBrowser::isNavigationBarShown() const {
    const platform::NavigationController* navigation = navigationController();
    return navigation != nullptr && !navigation->isNavigationBarHidden();
}

void VornImageBrowser::setNavigationBarHidden(bool hidden) {
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(hidden, true);
    }
}

void VornImageBrowser::singleTapAction() {
    if (isDoubleTaps_) {
        return;
    }
    // The wait lets a second tap of a double tap speak first.
    platform::RunLoop::main().cancelPerforms(this, kSingleTapPerform);
    // The cancel before this leaves at most one toggle pending, so quick taps do not flip the bar
    // twice.
    platform::RunLoop::main().performAfter(this, kSingleTapPerform, platform::Duration(kSingleTapWaitSeconds),
                                           [this] { detectSingleTap(); });
}

void VornImageBrowser::detectSingleTap() {
    // Checked again after the wait, since a double tap may have set the flag meanwhile.
    if (!isDoubleTaps_) {
        setNavigationBarHidden(isNavigationBarShown());
    }
}

void VornImageBrowser::doubleTapAction() {
    isDoubleTaps_ = !isDoubleTaps_;
    // The scale decides the direction, not the flag: with the defaults, a picture pinched to 2
    // goes to 3, and one at 3 goes back to 1.
    if (scrollView_->zoomScale() < maxScale_) {
        scrollView_->setZoomScale(maxScale_, true);
        scrollView_->setScrollEnabled(true);
        setNavigationBarHidden(true);
    } else {
        scrollView_->setScrollEnabled(false);
        scrollView_->setZoomScale(minScale_, true);
        setNavigationBarHidden(false);
    }
}

void VornImageBrowser::saveButtonAction() {
    if (!imageView_->image()) {
        return;
    }
    // The callback captures nothing of the browser, so the answer may come after the screen has
    // closed.
    platform::PhotoAlbum::shared().writeImage(
        imageOnShow_->pngData(), [](const std::optional<std::string>& error) {
            auto alert = std::make_shared<platform::AlertView>(
                "", languageText(error ? "SAVE_FAIL_STRING" : "SAVE_SUCCESS_STRING"), nullptr,
                languageText("CONFIRM_STRING"));
            alert->show();
        });
}

void VornImageBrowser::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // The bar belongs to the navigation controller, so it is shown again for the screen that comes
    // next.
    setNavigationBarHidden(false);
}

}  // namespace vorn
