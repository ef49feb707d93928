#include "Classes/Screens/VornButtonTabBar.h"

namespace vorn {
namespace {

constexpr double kStripWidth = 320;
constexpr double kStripHeight = 40;
constexpr double kItemWidth = 80;
constexpr double kTitleFontSize = 14;

}  // namespace

VornButtonTabBar::VornButtonTabBar(const platform::Rect& frame) : View(frame) {
    initView();
}

void VornButtonTabBar::initView() {
    screens::frameCategoryBar(*this);
    containerScrollView_ =
        std::make_shared<platform::ScrollView>(platform::Rect(0, 0, kStripWidth, kStripHeight));
    containerScrollView_->setBackgroundColor(platform::Color::clear());
    containerScrollView_->setShowsHorizontalScrollIndicator(true);
    containerScrollView_->setShowsVerticalScrollIndicator(false);
    addSubview(containerScrollView_);
}

// An empty list leaves an empty strip: no button of an earlier list stays behind to be chosen.
void VornButtonTabBar::setDataSource(const platform::Dictionary& items) {
    for (const auto& subview : std::vector(containerScrollView_->subviews())) {
        subview->removeFromSuperview();
    }
    buttons_.clear();
    const std::size_t count = items.is_array() ? items.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto button = screens::makeStripButton(
            platform::Rect(kItemWidth * static_cast<double>(i), 0, kItemWidth, kStripHeight),
            platform::stringForKey(items[i], "Title"), kTitleFontSize);
        button->setTag(kFirstItemTag + static_cast<int>(i));
        button->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control& sender) {
            buttonAction(static_cast<platform::Button&>(sender));
        });
        containerScrollView_->addSubview(button);
        buttons_.push_back(std::move(button));
    }
    containerScrollView_->setContentSize({kItemWidth * static_cast<double>(count), kStripHeight});
}

void VornButtonTabBar::buttonAction(platform::Button& button) {
    if (screens::indexOf(buttons_, button)) {
        choose(button);
    }
}

void VornButtonTabBar::setSelected(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < buttons_.size()) {
        choose(*buttons_[static_cast<std::size_t>(index)]);
    }
}

void VornButtonTabBar::choose(const platform::Button& button) {
    screens::markChosen(buttons_, &button);
    selectIndex_ = button.tag() - kFirstItemTag;
    if (auto delegate = delegate_.lock()) {
        delegate->vornButtonTabBar(*this, selectIndex_);
    }
}

}  // namespace vorn
