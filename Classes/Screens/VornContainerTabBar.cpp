/*
 * Shows one fixed row of category buttons and reports each choice to a weakly held delegate as an
 * index counted from kAllTag. initView builds the two lasting buttons once, and setDataSource
 * swaps only the item buttons behind them in buttons_. Tags carry the meaning: markTag disables
 * the button whose tag matches and enables the rest, and buttonAction turns a tag back into an
 * index.
 */
#include "Classes/Screens/VornContainerTabBar.h"

namespace vorn {
namespace {

// Four buttons of 69 end at 276, exactly where the list button begins; its 44 points then reach
// 320.
constexpr double kItemWidth = 69;
constexpr double kBarHeight = 44;
constexpr double kListX = 276;
constexpr double kListSide = 44;
constexpr double kTitleFontSize = 12;
// Buttons that stay whatever the items: "全部" and the list button.
constexpr std::size_t kFixedButtons = 2;
// Taps on a tag from here to kLastItemTag mark nothing; only item tags below it are marked.
constexpr int kUnmarkedTag = 105;
constexpr int kLastItemTag = 499;
// setSelected marks an index below this one.
constexpr int kMarkedIndexes = 4;

}  // namespace

VornContainerTabBar::VornContainerTabBar(const platform::Rect& frame) : View(frame) {
    initView();
}

void VornContainerTabBar::initView() {
    screens::frameCategoryBar(*this);
    if (!buttons_.empty()) {
        return;
    }
    auto all = makeButton({0, 0, kItemWidth, kBarHeight}, "全部", kAllTag);
    addSubview(all);
    // The picture spans x 283 to 314, inside the list button's 276 to 320. The button is added
    // after it and so lies on top to take the touches.
    auto listPicture =
        std::make_shared<platform::ImageView>(platform::Image::named("top_bar_list_button.png"));
    listPicture->setFrame({283, 8, 31, 28});
    addSubview(listPicture);
    rightButton_ = std::make_shared<platform::Button>(platform::Rect(kListX, 0, kListSide, kListSide));
    rightButton_->setTag(kListTag);
    rightButton_->setUserInteractionEnabled(false);
    rightButton_->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control& sender) {
        buttonAction(static_cast<platform::Button&>(sender));
    });
    addSubview(rightButton_);
    // The order matters: removeItemButtons keeps the first kFixedButtons entries and drops
    // everything after them.
    buttons_ = {std::move(all), rightButton_};
}

std::shared_ptr<platform::Button> VornContainerTabBar::makeButton(const platform::Rect& frame,
                                                                  std::string title, int tag) {
    auto button = screens::makeStripButton(frame, std::move(title), kTitleFontSize);
    button->setTag(tag);
    button->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control& sender) {
        buttonAction(static_cast<platform::Button&>(sender));
    });
    return button;
}

void VornContainerTabBar::removeItemButtons() {
    // Each item button must leave the view as well as the list, or it would stay on screen after
    // the resize.
    for (std::size_t i = kFixedButtons; i < buttons_.size(); ++i) {
        buttons_[i]->removeFromSuperview();
    }
    buttons_.resize(kFixedButtons);
}

void VornContainerTabBar::setDataSource(const platform::Dictionary& items) {
    removeItemButtons();
    const std::size_t count = items.is_array() ? items.size() : 0;
    // Uses the full count, not the capped one: five items give three item buttons and a working
    // list button.
    rightButton_->setUserInteractionEnabled(count > 0);
    for (std::size_t i = 0; i < std::min(count, kMostItems); ++i) {
        // Place 0 belongs to "全部", hence i + 1. The third item (i = 2) gets x 207 and tag 103.
        const double x = kItemWidth * static_cast<double>(i + 1);
        auto button = makeButton({x, 0, kItemWidth, kBarHeight}, platform::stringForKey(items[i], "itemName"),
                                 kAllTag + 1 + static_cast<int>(i));
        addSubview(button);
        buttons_.push_back(std::move(button));
    }
}

// Marks the button of `tag` (none: every button enabled).
void VornContainerTabBar::markTag(int tag) {
    for (const auto& button : buttons_) {
        button->setEnabled(button->tag() != tag);
    }
}

void VornContainerTabBar::buttonAction(platform::Button& button) {
    const int tag = button.tag();
    // The list button's tag, 1100, takes neither branch, so the present mark stays as it is and
    // only the report follows.
    if (tag < kUnmarkedTag) {
        markTag(tag);
    } else if (tag <= kLastItemTag) {
        markTag(-1);
    }
    report(tag - kAllTag);
}

void VornContainerTabBar::setSelected(int index) {
    selectIndex_ = index;
    // Index 3 marks tag 103, the third item. From 4 upwards no button stands for the index, so the
    // marks are cleared, while the index is still stored and reported as given.
    markTag(index < kMarkedIndexes ? kAllTag + index : -1);
    report(index);
}

void VornContainerTabBar::report(int index) {
    if (auto delegate = delegate_.lock()) {
        delegate->appContainerTabBar(*this, index);
    }
}

}  // namespace vorn
