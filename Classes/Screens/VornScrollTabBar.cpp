/*
 * Runs a scrolling strip of title-wide buttons between two arrows, with an underline below the
 * chosen item. setDataSource measures the titles, hands the frames to itemButtons_ and makes a new
 * underline; makeItemButton builds single buttons on request. A tap slides the underline and calls
 * choose, while the arrows go through setSelected, which also scrolls the item into view. The
 * underline exists only while there are items, so an index must be checked against the item count
 * before slideUnder is called.
 */
#include "Classes/Screens/VornScrollTabBar.h"

#include "Classes/Screens/SkinPictures.h"
#include "Platform/UI/Animation.h"

namespace vorn {
namespace {

constexpr double kStripX = 40;
// The strip runs from 40 to 280, between the left arrow (0 to 40) and the right arrow (280 to
// 320).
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

platform::Font titleFont() {
    return platform::Font::boldSystemFont(kTitleFontSize);
}

}  // namespace

VornScrollTabBar::VornScrollTabBar(const platform::Rect& frame)
    : View(frame),
      containerScrollView_(
          std::make_shared<platform::ScrollView>(platform::Rect(kStripX, 0, kStripWidth, kStripHeight))),
      itemButtons_(containerScrollView_, [this](std::size_t index, const platform::Rect& itemFrame) {
          // Runs when itemButtons_ needs a button, so titles_ must already match the frames it was
          // given.
          return makeItemButton(index, itemFrame);
      }) {
    initView();
}

void VornScrollTabBar::initView() {
    screens::frameCategoryBar(*this);
    setBackgroundColor(platform::Color::rgba(231 / 255.0, 227 / 255.0, 227 / 255.0));
    containerScrollView_->setBackgroundColor(platform::Color::clear());
    containerScrollView_->setShowsHorizontalScrollIndicator(false);
    containerScrollView_->setShowsVerticalScrollIndicator(false);
    addSubview(containerScrollView_);
    leftButton_ = makeArrow(0, "arrow-class-left-01.png", &VornScrollTabBar::leftButtonAction);
    rightButton_ = makeArrow(kRightArrowX, "arrow-class-left-02.png", &VornScrollTabBar::rightButtonAction);
}

// Both arrows share this builder; the member pointer says which action a press runs.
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

// An empty list leaves an empty bar: no button of an earlier list stays behind to be chosen. Each
// item is as wide as its title on one line, measured without making its button.
void VornScrollTabBar::setDataSource(const platform::Dictionary& items) {
    // The old underline goes before the early return below, so an empty list ends with none.
    if (sliderView_) {
        sliderView_->removeFromSuperview();
        sliderView_.reset();
    }
    selectIndex_ = 0;
    titles_.clear();
    const std::size_t count = items.is_array() ? items.size() : 0;
    std::vector<platform::Rect> frames;
    frames.reserve(count);
    double x = 0;
    double widths = 0;
    for (std::size_t i = 0; i < count; ++i) {
        titles_.push_back(platform::stringForKey(items[i], "itemName"));
        // A title 28 wide gives an item 43 wide, and the next item starts at 53. The same font is
        // used here and in makeItemButton; if they differed, titles might not fit their buttons.
        const double width = titleFont().sizeOf(titles_.back()).width + kTitlePadding;
        frames.emplace_back(x, kItemY, width, kItemHeight);
        x += width + kItemGap;
        widths += width;
    }
    itemButtons_.setItems(std::move(frames), kContentHeight);
    if (count == 0) {
        return;
    }
    // Starts at the left with the average item width, gaps left out: items of 43 and 57 give 50.
    // slideUnder later fits it to a real item.
    sliderView_ = std::make_shared<platform::View>(
        platform::Rect(0, kSliderY, widths / static_cast<double>(count), kSliderHeight));
    sliderView_->setBackgroundColor(chosenColor());
    // Being inside the scroll view, the underline moves along with the items when the strip
    // scrolls.
    containerScrollView_->addSubview(sliderView_);
}

std::shared_ptr<platform::Button> VornScrollTabBar::makeItemButton(std::size_t index,
                                                                   const platform::Rect& frame) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setTitle(titles_[index]);
    button->setTitleColor(platform::Color::black(), platform::ControlState::Normal);
    // The chosen button is the disabled one, so the disabled colour is what marks the choice.
    button->setTitleColor(chosenColor(), platform::ControlState::Disabled);
    button->titleLabel().setFont(titleFont());
    button->titleLabel().setNumberOfLines(0);
    button->setBackgroundColor(platform::Color::clear());
    button->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control& sender) {
        buttonAction(static_cast<platform::Button&>(sender));
    });
    return button;
}

// The underline follows the item's place, whether or not its button is built.
void VornScrollTabBar::slideUnder(std::size_t index) {
    const platform::Rect item = itemButtons_.frameAt(index);
    const platform::Rect slider = sliderView_->frame();
    // Only the left edge and width come from the item; the underline keeps its own height and
    // vertical place.
    sliderView_->setFrame({item.x(), slider.y(), item.width(), slider.height()});
}

void VornScrollTabBar::buttonAction(platform::Button& button) {
    const auto index = itemButtons_.indexOf(button);
    if (!index) {
        return;
    }
    platform::Animation::animate(platform::Duration(kSlideSeconds), [&] { slideUnder(*index); });
    // Comes last because the delegate may replace the items in its callback, after which this
    // index could point into another list.
    choose(*index);
}

void VornScrollTabBar::setSelected(int index) {
    // Also keeps slideUnder from running on an empty bar, where there is no underline.
    if (index < 0 || static_cast<std::size_t>(index) >= itemButtons_.count()) {
        return;
    }
    const auto item = static_cast<std::size_t>(index);
    slideUnder(item);
    scrollIntoView(item);
    // An item that is chosen already is still underlined and scrolled back into sight, but not
    // reported again.
    if (itemButtons_.chosen() != item) {
        choose(item);
    }
}

// Just far enough to show the whole item: its right edge meets the strip's, or its left edge does. The
// strip builds its button on the way.
void VornScrollTabBar::scrollIntoView(std::size_t index) {
    const platform::Rect item = itemButtons_.frameAt(index);
    const platform::Point offset = containerScrollView_->contentOffset();
    const double visibleWidth = containerScrollView_->frame().width();
    // With offset 0 and a strip 240 wide, an item from 215 to 275 moves the offset to 35. With
    // offset 100, an item starting at 53 moves it back to 53. An item wholly in sight moves
    // nothing.
    if (item.maxX() > offset.x + visibleWidth) {
        containerScrollView_->setContentOffset({item.maxX() - visibleWidth, offset.y}, true);
    } else if (item.x() < offset.x) {
        containerScrollView_->setContentOffset({item.x(), offset.y}, true);
    }
}

void VornScrollTabBar::choose(std::size_t index) {
    itemButtons_.markChosen(index);
    // The mark and the index are both set before the delegate is called, so it sees the new choice
    // if it asks the bar.
    selectIndex_ = static_cast<int>(index);
    if (auto delegate = delegate_.lock()) {
        delegate->scrollTabBar(*this, selectIndex_);
    }
}

void VornScrollTabBar::leftButtonAction() {
    // At the first item the left arrow does nothing; there is no wrap to the end.
    if (selectIndex_ > 0) {
        setSelected(selectIndex_ - 1);
    }
}

void VornScrollTabBar::rightButtonAction() {
    // Adding 1 to the index, rather than taking 1 from the unsigned count, keeps an empty bar
    // right: 0 + 1 < 0 is false, where 0 - 1 would wrap to a huge number.
    if (static_cast<std::size_t>(selectIndex_) + 1 < itemButtons_.count()) {
        setSelected(selectIndex_ + 1);
    }
}

}  // namespace vorn
