/*
 * Draws the top screen's navigation item as ordinary subviews of the bar. showItems stores plain
 * pointers to the top item and the one below it, along with the back callback; rebuild then takes
 * down the views of the last round and makes new ones. The background and title colour setters run
 * rebuild too, so the stored items must still be alive then, or have been replaced through
 * showItems.
 */
#include "Platform/UI/NavigationBar.h"

#include <algorithm>

namespace vorn::platform {
namespace {

constexpr double kItemMargin = 5;
constexpr double kItemHeight = 30;
constexpr double kTitleWidth = 200;

}  // namespace

NavigationBar::NavigationBar(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::white(0.97));
}

void NavigationBar::setBackgroundImage(ImagePtr image) {
    backgroundImage_ = std::move(image);
    rebuild();
}

void NavigationBar::setTitleColor(const Color& color) {
    titleColor_ = color;
    rebuild();
}

void NavigationBar::showItems(NavigationItem* top, NavigationItem* previous, std::function<void()> back) {
    top_ = top;
    previous_ = previous;
    back_ = std::move(back);
    rebuild();
}

std::shared_ptr<View> NavigationBar::viewForItem(const std::shared_ptr<BarButtonItem>& item) const {
    if (item->customView()) {
        return item->customView();
    }
    auto button = std::make_shared<Button>();
    button->setTitle(item->title());
    button->setTitleColor(tintColor_);
    button->setImage(item->image());
    button->setEnabled(item->isEnabled());
    // An image sets the width alone. Text gets 10 points of room but never less than 30 in all:
    // text 12 wide gives 30, text 50 wide gives 60.
    const double width = item->image()
                             ? item->image()->size().width
                             : std::max(kItemHeight, button->titleLabel().font().widthOf(item->title()) + 10);
    button->setFrame(Rect(0, 0, width, kItemHeight));
    // The closure shares ownership of the item, so the item lives as long as the button can call
    // it.
    button->addTarget(this, ControlEvent::TouchUpInside, [item](Control&) { item->trigger(); });
    return button;
}

void NavigationBar::addItemView(std::shared_ptr<View> view) {
    itemViews_.push_back(view);
    addSubview(std::move(view));
}

// Only the bar's own views go: a view a screen laid on the bar (a logo) stays, above the background.
void NavigationBar::rebuild() {
    for (const auto& view : itemViews_) {
        // A title view or custom view belongs to its item and may have been put into another
        // parent since; it is then left there.
        if (view->superview() == this) {
            view->removeFromSuperview();
        }
    }
    itemViews_.clear();
    leftItemView_ = nullptr;
    rightItemView_ = nullptr;
    if (background_) {
        background_->removeFromSuperview();
        background_.reset();
    }
    backButton_.reset();
    const Rect area = bounds();
    if (backgroundImage_) {
        background_ = std::make_shared<ImageView>(backgroundImage_);
        background_->setFrame(area);
        // Index 0 puts the picture beneath the other subviews.
        insertSubview(background_, 0);
    }
    if (top_ == nullptr) {
        return;
    }
    if (top_->titleView()) {
        const auto& titleView = top_->titleView();
        titleView->setCenter({area.midX(), area.midY()});
        addItemView(titleView);
    } else if (!top_->title().empty()) {
        // In a bar 320 wide the label starts at (320 - 200) / 2 = 60.
        auto title =
            std::make_shared<Label>(Rect((area.width() - kTitleWidth) / 2, 0, kTitleWidth, area.height()));
        title->setText(top_->title());
        title->setFont(Font::boldSystemFont(17));
        title->setTextColor(titleColor_);
        title->setTextAlignment(TextAlignment::Center);
        addItemView(std::move(title));
    }
    std::shared_ptr<View> left;
    // An item of the screen's own takes the place of the back button, which otherwise needs a
    // screen below and a top item that does not hide it.
    if (top_->leftBarButtonItem()) {
        left = viewForItem(top_->leftBarButtonItem());
    } else if (previous_ != nullptr && !top_->hidesBackButton()) {
        const auto& custom = previous_->backBarButtonItem();
        const std::string text =
            custom ? custom->title() : (previous_->title().empty() ? "Back" : previous_->title());
        backButton_ = std::make_shared<Button>();
        backButton_->setTitle(text);
        backButton_->setTitleColor(tintColor_);
        backButton_->setFrame(Rect(0, 0, backButton_->titleLabel().font().widthOf(text) + 20, kItemHeight));
        backButton_->addTarget(this, ControlEvent::TouchUpInside, [this](Control&) {
            if (back_) {
                back_();
            }
        });
        left = backButton_;
    }
    if (left) {
        const Rect frame = left->frame();
        // A 30 high view in a 44 high bar sits at y = 7.
        left->setFrame(
            Rect(kItemMargin, (area.height() - frame.height()) / 2, frame.width(), frame.height()));
        // Taken before the move below empties `left`; itemViews_ then keeps the view alive behind
        // this plain pointer.
        leftItemView_ = left.get();
        addItemView(std::move(left));
    }
    if (top_->rightBarButtonItem()) {
        auto right = viewForItem(top_->rightBarButtonItem());
        const Rect frame = right->frame();
        right->setFrame(Rect(area.width() - kItemMargin - frame.width(), (area.height() - frame.height()) / 2,
                             frame.width(), frame.height()));
        rightItemView_ = right.get();
        addItemView(std::move(right));
    }
}

}  // namespace vorn::platform
