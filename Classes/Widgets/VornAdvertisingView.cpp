#include "Classes/Widgets/VornAdvertisingView.h"

#include <algorithm>

#include "Platform/Foundation/Strings.h"

namespace vorn {

using platform::Color;
using platform::Dictionary;
using platform::Font;
using platform::Rect;

namespace {

constexpr double kArrowLabelHeight = 50;

std::shared_ptr<platform::Label> arrowLabel(const Rect& frame, std::string text) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setText(std::move(text));
    label->setTextColor(Color::gray());
    label->setFont(Font::systemFont(30));
    label->setBackgroundColor(Color::clear());
    return label;
}

// A text value with something besides blanks and line breaks.
bool isFilledText(const Dictionary& value) {
    return value.is_string() && !platform::isBlank(value.get<std::string>());
}

}  // namespace

VornAdvertisingView::VornAdvertisingView(const Rect& frame)
    : VornAdvertisingView(frame, {30, 320, 0.7, Rect(230, 5, 80, 20), Rect(13, 4, 220, 21), 14}) {}

VornAdvertisingView::VornAdvertisingView(const Rect& frame, const Look& look) : View(frame) {
    displayView_ =
        std::make_shared<VornPageControlGalleryDisplayView>(Rect(0, 0, frame.width(), frame.height()));
    bottomView_ = std::make_shared<platform::View>(
        Rect(0, frame.height() - look.stripHeight, look.stripWidth, look.stripHeight));
    bottomView_->setBackgroundColor(Color::black());
    bottomView_->setAlpha(look.stripAlpha);
    bottomImageView_ = std::make_shared<platform::ImageView>(Rect(0, 0, look.stripWidth, look.stripHeight));
    bottomImageView_->setImage(platform::Image::named("black_bg.png"));
    pageControl_ = std::make_shared<CustomPageControl>(look.dots);
    pageControl_->setUserInteractionEnabled(false);
    pageControl_->setNumberOfPages(0);
    titleLabel_ = std::make_shared<platform::Label>(look.title);
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setFont(Font::systemFont(look.titleFontSize));
    titleLabel_->setBackgroundColor(Color::clear());
    bottomView_->addSubview(bottomImageView_);
    bottomView_->addSubview(pageControl_);
    bottomView_->addSubview(titleLabel_);
    displayView_->addSubview(bottomView_);
    displayView_->setDelegate(this);
    addSubview(displayView_);
}

VornAdvertisingView::~VornAdvertisingView() {
    displayView_->setDelegate(nullptr);
}

std::string VornAdvertisingView::pictureAddress(const Dictionary& item) const {
    const char* key = imageUrlType_ == 1 ? "picture1" : imageUrlType_ == 2 ? "pic1" : "advertisingImage";
    // A record without the key gives the empty text: a page without a picture.
    return platform::stringForKey(item, key);
}

std::string VornAdvertisingView::titleOf(std::size_t index) const {
    const Dictionary& item = platform::valueAtIndex(dataSource_, index);
    const Dictionary& title = platform::valueForKey(item, "title");
    return isFilledText(title) ? title.get<std::string>() : platform::stringForKey(item, "branchName");
}

void VornAdvertisingView::setDataSource(const Dictionary& items) {
    dataSource_ = items.is_array() ? items : Dictionary::array();
    const std::size_t shown = std::min(dataSource_.size(), kMostPages);
    pageControl_->setHidden(dataSource_.size() == 1);
    pageControl_->setNumberOfPages(static_cast<int>(shown));
    pageControl_->setCurrentPage(0);
    Dictionary pictures = Dictionary::array();
    for (std::size_t index = 0; index < shown; ++index) {
        pictures.push_back(Dictionary{{"ImageUrl", pictureAddress(dataSource_[index])}});
    }
    displayView_->setDataSource(pictures);
    titleLabel_->setText(titleOf(0));
    displayView_->hidePageControl(true);
    displayView_->startPlay(true);
    displayView_->setEnableClick(true);
    displayView_->bringSubviewToFront(*bottomView_);
}

void VornAdvertisingView::setSelectIndex(std::int64_t index) {
    pageControl_->setCurrentPage(static_cast<int>(index));
    titleLabel_->setText(titleOf(static_cast<std::size_t>(std::max<std::int64_t>(index, 0))));
}

void VornAdvertisingView::didSelect(VornPageControlGalleryDisplayView& /*view*/, std::int64_t index) {
    setSelectIndex(index);
    if (delegate_ != nullptr) {
        delegate_->showDisplayViewIndex(static_cast<std::int32_t>(index), static_cast<std::int32_t>(tag()));
    }
}

void VornAdvertisingView::didChoose(VornPageControlGalleryDisplayView& /*view*/, std::int64_t index) {
    if (delegate_ != nullptr && index >= 0 && static_cast<std::size_t>(index) < dataSource_.size()) {
        delegate_->showDisplayViewInfo(dataSource_[static_cast<std::size_t>(index)],
                                       static_cast<std::int32_t>(tag()));
    }
}

VornAdvertisingButtonView::VornAdvertisingButtonView(const Rect& frame)
    : VornAdvertisingView(frame, {20, 305, 0.3, Rect(210, 0, 80, 20), Rect(5, 0, 220, 21), 12}) {
    const double height = frame.height();
    const double stripWidth = bottomView().frame().width();
    leftButton_ = std::make_shared<platform::Button>(Rect(0, 0, kArrowWidth, height));
    leftButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { moveLeft(); });
    rightButton_ = std::make_shared<platform::Button>(Rect(stripWidth - kArrowWidth, 0, kArrowWidth, height));
    rightButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control&) { moveRight(); });
    displayView().addSubview(leftButton_);
    displayView().addSubview(
        arrowLabel(Rect(5, (height - kArrowLabelHeight) / 2, 15, kArrowLabelHeight), "<"));
    displayView().addSubview(rightButton_);
    displayView().addSubview(
        arrowLabel(Rect(frame.width() - 20, (height - kArrowLabelHeight) / 2, 20, kArrowLabelHeight), ">"));
}

std::string VornAdvertisingButtonView::pictureAddress(const Dictionary& item) const {
    if (imageUrlType() == 1 || imageUrlType() == 2) {
        return VornAdvertisingView::pictureAddress(item);
    }
    const Dictionary& picture = platform::valueForKey(item, "advertisingImage");
    return isFilledText(picture) ? picture.get<std::string>() : "branchInfo_default.png";
}

}  // namespace vorn
