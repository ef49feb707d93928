/*
 * Lays out a sideways strip of equal buttons and tells a weakly held delegate which item was
 * chosen. setDataSource stores the titles and hands one frame per item to itemButtons_, which
 * calls back into makeItemButton when it needs a button. Taps and setSelected both end in choose,
 * which marks the item, stores its index and then reports it.
 */
#include "Classes/Screens/VornButtonTabBar.h"

namespace vorn {
namespace {

constexpr double kStripWidth = 320;
constexpr double kStripHeight = 40;
constexpr double kItemWidth = 80;
constexpr double kTitleFontSize = 14;

}  // namespace

// containerScrollView_ is declared before itemButtons_, so it is already built when it is passed
// on here.
VornButtonTabBar::VornButtonTabBar(const platform::Rect& frame)
    : View(frame),
      containerScrollView_(
          std::make_shared<platform::ScrollView>(platform::Rect(0, 0, kStripWidth, kStripHeight))),
      itemButtons_(containerScrollView_, [this](std::size_t index, const platform::Rect& itemFrame) {
          return makeItemButton(index, itemFrame);
      }) {
    initView();
}

void VornButtonTabBar::initView() {
    screens::frameCategoryBar(*this);
    containerScrollView_->setBackgroundColor(platform::Color::clear());
    containerScrollView_->setShowsHorizontalScrollIndicator(true);
    containerScrollView_->setShowsVerticalScrollIndicator(false);
    addSubview(containerScrollView_);
}

// An empty list leaves an empty strip: no button of an earlier list stays behind to be chosen.
void VornButtonTabBar::setDataSource(const platform::Dictionary& items) {
    // The titles are refilled before setItems is called, because makeItemButton reads
    // titles_[index] for the new items.
    titles_.clear();
    const std::size_t count = items.is_array() ? items.size() : 0;
    std::vector<platform::Rect> frames;
    frames.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        titles_.push_back(platform::stringForKey(items[i], "Title"));
        // Item i starts at 80 * i: item 3 spans 240 to 320, the last that fits whole before the
        // strip is scrolled.
        frames.emplace_back(kItemWidth * static_cast<double>(i), 0, kItemWidth, kStripHeight);
    }
    itemButtons_.setItems(std::move(frames), kStripHeight);
}

std::shared_ptr<platform::Button> VornButtonTabBar::makeItemButton(std::size_t index,
                                                                   const platform::Rect& frame) {
    auto button = screens::makeStripButton(frame, titles_[index], kTitleFontSize);
    button->setTag(kFirstItemTag + static_cast<int>(index));
    button->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control& sender) {
        buttonAction(static_cast<platform::Button&>(sender));
    });
    return button;
}

void VornButtonTabBar::buttonAction(platform::Button& button) {
    // A button that belongs to no current item is ignored.
    if (const auto index = itemButtons_.indexOf(button)) {
        choose(*index);
    }
}

void VornButtonTabBar::setSelected(int index) {
    // An index outside the items changes nothing and reports nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < itemButtons_.count()) {
        choose(static_cast<std::size_t>(index));
    }
}

void VornButtonTabBar::choose(std::size_t index) {
    itemButtons_.markChosen(index);
    // Stored before the delegate is called, so a delegate that reads selectIndex() gets the new
    // item.
    selectIndex_ = static_cast<int>(index);
    if (auto delegate = delegate_.lock()) {
        delegate->vornButtonTabBar(*this, selectIndex_);
    }
}

}  // namespace vorn
