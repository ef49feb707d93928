#include "Classes/Screens/VornScrollTabBar.h"

#include <numeric>

#include "Classes/Screens/SkinPictures.h"
#include "Platform/UI/Animation.h"

namespace vorn {
namespace {

constexpr double kStripX = 40;
constexpr double kStripWidth = 240;
constexpr double kStripHeight = 45;
constexpr double kArrowSide = 40;
constexpr double kArrowY = 2.5;
constexpr double kRightArrowX = 280;
constexpr double kItemY = 7.5;
constexpr double kItemHeight = 30;
constexpr double kItemGap = 10;
constexpr double kTitlePadding = 15;
constexpr double kContentHeight = 40;
constexpr double kSliderY = 42;
constexpr double kSliderHeight = 2;
constexpr double kTitleFontSize = 14;

platform::Color chosenColor() {
    return platform::Color::rgba(201 / 255.0, 74 / 255.0, 13 / 255.0);
}

}  // namespace

VornScrollTabBar::VornScrollTabBar(const platform::Rect& frame) : View(frame) {
    initView();
}

void VornScrollTabBar::initView() {
    screens::frameCategoryBar(*this);
    setBackgroundColor(platform::Color::rgba(231 / 255.0, 227 / 255.0, 227 / 255.0));
    containerScrollView_ =
        std::make_shared<platform::ScrollView>(platform::Rect(kStripX, 0, kStripWidth, kStripHeight));
    containerScrollView_->setBackgroundColor(platform::Color::clear());
    containerScrollView_->setShowsHorizontalScrollIndicator(false);
    containerScrollView_->setShowsVerticalScrollIndicator(false);
    addSubview(containerScrollView_);
    leftButton_ = makeArrow(0, "arrow-class-left-01.png", &VornScrollTabBar::leftButtonAction);
    rightButton_ = makeArrow(kRightArrowX, "arrow-class-left-02.png", &VornScrollTabBar::rightButtonAction);
}

std::shared_ptr<platform::Button> VornScrollTabBar::makeArrow(double x, const char* picture,
                                                              void (VornScrollTabBar::*action)()) {
    auto arrow = std::make_shared<platform::Button>(platform::Rect(x, kArrowY, kArrowSide, kArrowSide));
    arrow->setImage(screens::bundleImage(picture, "css"));
    arrow->setBackgroundColor(platform::Color::clear());
    arrow->addTarget(this, platform::ControlEvent::TouchUpInside,
                     [this, action](platform::Control&) { (this->*action)(); });
    addSubview(arrow);
    return arrow;
}

// An empty list leaves an empty bar: no button of an earlier list stays behind to be chosen.
void VornScrollTabBar::setDataSource(const platform::Dictionary& items) {
    for (const auto& subview : std::vector(containerScrollView_->subviews())) {
        subview->removeFromSuperview();
    }
    buttons_.clear();
    sliderView_.reset();
    selectIndex_ = 0;
    const std::size_t count = items.is_array() ? items.size() : 0;
    double widths = 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto button = makeItemButton(platform::stringForKey(items[i], "itemName"),
                                     widths + kItemGap * static_cast<double>(i));
        widths += button->frame().width();
        containerScrollView_->addSubview(button);
        buttons_.push_back(std::move(button));
    }
    if (count == 0) {
        containerScrollView_->setContentSize({0, kContentHeight});
        return;
    }
    containerScrollView_->setContentSize(
        {widths + kItemGap * static_cast<double>(count - 1), kContentHeight});
    sliderView_ = std::make_shared<platform::View>(
        platform::Rect(0, kSliderY, widths / static_cast<double>(count), kSliderHeight));
    sliderView_->setBackgroundColor(chosenColor());
    containerScrollView_->addSubview(sliderView_);
}

std::shared_ptr<platform::Button> VornScrollTabBar::makeItemButton(const std::string& title, double x) {
    auto button = std::make_shared<platform::Button>();
    button->setTitle(title);
    button->setTitleColor(platform::Color::black(), platform::ControlState::Normal);
    button->setTitleColor(chosenColor(), platform::ControlState::Disabled);
    button->titleLabel().setFont(platform::Font::boldSystemFont(kTitleFontSize));
    button->titleLabel().setNumberOfLines(0);
    button->setBackgroundColor(platform::Color::clear());
    const double width =
        button->titleLabel().sizeThatFits({0, button->frame().height()}).width + kTitlePadding;
    button->setFrame({x, kItemY, width, kItemHeight});
    button->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control& sender) {
        buttonAction(static_cast<platform::Button&>(sender));
    });
    return button;
}

void VornScrollTabBar::slideUnder(const platform::Button& button) {
    const platform::Rect slider = sliderView_->frame();
    sliderView_->setFrame({button.frame().x(), slider.y(), button.frame().width(), slider.height()});
}

void VornScrollTabBar::buttonAction(platform::Button& button) {
    const auto index = screens::indexOf(buttons_, button);
    if (!index) {
        return;
    }
    platform::Animation::animate(platform::Duration(kSlideSeconds), [&] { slideUnder(button); });
    choose(*index);
}

void VornScrollTabBar::setSelected(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= buttons_.size()) {
        return;
    }
    const platform::Button& button = *buttons_[static_cast<std::size_t>(index)];
    slideUnder(button);
    scrollIntoView(button);
    if (button.isEnabled()) {
        choose(static_cast<std::size_t>(index));
    }
}

// Just far enough to show the whole button: its right edge meets the strip's, or its left edge does.
void VornScrollTabBar::scrollIntoView(const platform::Button& button) {
    const platform::Point offset = containerScrollView_->contentOffset();
    const double visibleWidth = containerScrollView_->frame().width();
    const double left = button.frame().x();
    const double right = left + button.frame().width();
    if (right > offset.x + visibleWidth) {
        containerScrollView_->setContentOffset({right - visibleWidth, offset.y}, true);
    } else if (left < offset.x) {
        containerScrollView_->setContentOffset({left, offset.y}, true);
    }
}

void VornScrollTabBar::choose(std::size_t index) {
    screens::markChosen(buttons_, buttons_[index].get());
    selectIndex_ = static_cast<int>(index);
    if (auto delegate = delegate_.lock()) {
        delegate->scrollTabBar(*this, selectIndex_);
    }
}

void VornScrollTabBar::leftButtonAction() {
    if (selectIndex_ > 0) {
        setSelected(selectIndex_ - 1);
    }
}

void VornScrollTabBar::rightButtonAction() {
    if (static_cast<std::size_t>(selectIndex_) + 1 < buttons_.size()) {
        setSelected(selectIndex_ + 1);
    }
}

}  // namespace vorn
