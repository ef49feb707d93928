#include "Classes/Modules/FlexiForm/FlexiFormGallery.h"

#include <algorithm>

#include "Classes/Screens/BackButton.h"
#include "Classes/Screens/SkinPictures.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::form {
namespace {

constexpr double kTopBarHeight = 44;
constexpr double kStatusBarHeight = 20;
constexpr double kLargestZoom = 3;

}  // namespace

FlexiFormGallery::~FlexiFormGallery() {
    if (containerScrollView_) {
        containerScrollView_->setDelegate(nullptr);
    }
}

void FlexiFormGallery::loadView() {
    VornBaseViewController::loadView();
    const platform::Rect bounds = view()->bounds();
    contentView_ = std::make_shared<platform::View>(bounds);
    contentView_->setBackgroundColor(platform::Color::black());
    containerScrollView_ =
        std::make_shared<platform::ScrollView>(platform::Rect{0, 0, bounds.width(), bounds.height()});
    containerScrollView_->setMinimumZoomScale(0.5);
    containerScrollView_->setMaximumZoomScale(kLargestZoom);
    showImageView_ =
        std::make_shared<platform::ImageView>(platform::Rect{0, 0, bounds.width(), bounds.height()});
    showImageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    topMaskView_ = std::make_shared<platform::View>(platform::Rect{0, 0, bounds.width(), kTopBarHeight});
    topMaskView_->setBackgroundColor(platform::Color::rgba(0, 0, 0, 0.6));
    backButton_ =
        std::make_shared<platform::Button>(platform::ButtonType::Custom, platform::Rect{5, 7, 50, 30});
    backButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { popController(); });
    topTitleLabel_ = std::make_shared<platform::Label>(platform::Rect{60, 7, bounds.width() - 120, 30});
    topTitleLabel_->setTextColor(platform::Color::white());
    topTitleLabel_->setTextAlignment(platform::TextAlignment::Center);
    topMaskView_->addSubview(backButton_);
    topMaskView_->addSubview(topTitleLabel_);
    containerScrollView_->addSubview(showImageView_);
    contentView_->addSubview(containerScrollView_);
    contentView_->addSubview(topMaskView_);
    view()->addSubview(contentView_);
}

void FlexiFormGallery::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

void FlexiFormGallery::initView() {
    screens::dressAsBackButton(*backButton_);
    const double height = getViewFrameHeight() - getBottomMargin();
    const platform::Rect content = contentView_->frame();
    contentView_->setFrame({content.x(), kStatusBarHeight, content.width(), height});
    const platform::Rect scroll = containerScrollView_->frame();
    containerScrollView_->setFrame({scroll.x(), 0, scroll.width(), height});
    containerScrollView_->setDelegate(this);
    contentView_->bringSubviewToFront(*topMaskView_);
    refreshView();
    view()->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        [this](platform::GestureRecognizer&) { showTopView(); }));
}

void FlexiFormGallery::refreshView() {
    const platform::Dictionary& item = platform::valueAtIndex(dataResource_, 0);
    const platform::Dictionary& title = platform::valueForKey(item, "title");
    topTitleLabel_->setText(title.is_string() && !platform::isBlank(title.get<std::string>())
                                ? platform::format("%@", title.get<std::string>())
                                : std::string());
    platform::ImagePtr picture = platform::Image::fromFile(platform::stringForKey(item, "pictureURL"));
    const platform::Rect area = containerScrollView_->frame();
    platform::Size size{kMissingPictureSide, kMissingPictureSide};
    if (picture && picture->size().width > 0 && picture->size().height > 0 && area.height() > 0) {
        const platform::Size natural = picture->size();
        if (area.width() / area.height() < natural.width / natural.height) {
            size = {area.width(), area.width() * natural.height / natural.width};
        } else {
            size = {area.height() * natural.width / natural.height, area.height()};
        }
    } else {
        picture = screens::skinImage("no-img.png");  // the file is gone: the placeholder, at a fixed size
    }
    showImageView_->setImage(picture);
    const platform::Rect frame = showImageView_->frame();
    showImageView_->setFrame({frame.x(), frame.y(), size.width, size.height});
    showImageView_->setCenter({area.width() / 2, area.height() / 2});
}

void FlexiFormGallery::showTopView() {
    const double target = topMaskView_->alpha() == 1 ? 0 : 1;
    platform::Animation::animate(platform::Duration(0.2), [this, target] { topMaskView_->setAlpha(target); });
}

platform::View* FlexiFormGallery::viewForZooming(platform::ScrollView& /*scrollView*/) {
    return showImageView_.get();
}

void FlexiFormGallery::didZoom(platform::ScrollView& /*scrollView*/) {
    keepPictureCentred();
}

void FlexiFormGallery::keepPictureCentred() {
    const platform::Size content = containerScrollView_->contentSize();
    const platform::Rect area = containerScrollView_->frame();
    showImageView_->setCenter(
        {std::max(content.width, area.width()) / 2, std::max(content.height, area.height()) / 2});
}

void FlexiFormGallery::viewWillAppear(bool animated) {
    VornBaseViewController::viewWillAppear(animated);
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, true);
    }
}

void FlexiFormGallery::viewWillDisappear(bool animated) {
    VornBaseViewController::viewWillDisappear(animated);
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, true);
    }
}

}  // namespace vorn::form
