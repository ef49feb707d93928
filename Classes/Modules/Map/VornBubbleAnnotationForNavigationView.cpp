/*
 * Lays out a bubble whose width depends on which of its two side buttons are switched on. The show
 * flags are read only in showFromRect, so they must be set before it to take effect. Taps end in
 * buttonTapped, which builds the reported row from the sender's tag.
 */
#include "Classes/Modules/Map/VornBubbleAnnotationForNavigationView.h"

#include <algorithm>

#include "Classes/Modules/Map/MapBubbleButtons.h"

namespace vorn {
namespace {

constexpr double kMinTextHeight = 30;
constexpr double kMinHeight = 52;
constexpr double kSideMargins = 40;
constexpr double kLeftButtonX = 10;
constexpr double kSeparatorTop = 5;
constexpr double kSeparatorShorter = 28;
const platform::Color kSeparatorColour = platform::Color::rgba(153 / 255.0, 153 / 255.0, 153 / 255.0);

}  // namespace

VornBubbleAnnotationForNavigationView::VornBubbleAnnotationForNavigationView()
    : leftButton_(makePositionButton(kLeftButtonSide)),
      rightButton_(makeArrowButton(kRightButtonSide)),
      contentView_(std::make_shared<platform::View>()),
      separatorLine_(std::make_shared<platform::View>()) {
    // The tags are what the delegate receives as the row: 0 for the position button, 1 for the
    // touch area.
    leftButton_->setTag(kLeftButtonTag);
    touchButton()->setTag(kTouchButtonTag);
    addButtonAction(*leftButton_);
    addButtonAction(*rightButton_);
    // The two labels come from the base class and are placed in contentView_, so moving that view
    // past the left button moves both texts.
    contentView_->addSubview(titleLabel());
    contentView_->addSubview(detailLabel());
    separatorLine_->setBackgroundColor(kSeparatorColour);
    addSubview(contentView_);
    addSubview(separatorLine_);
    addSubview(leftButton_);
    addSubview(rightButton_);
}

bool VornBubbleAnnotationForNavigationView::showFromRect(const platform::Rect& /*rect*/, int form) {
    if (!hasData()) {
        return false;
    }
    leftButton_->setHidden(!showsLeftButton_);
    rightButton_->setHidden(!showsRightButton_);
    // With neither text the frame becomes empty and the layout below is skipped, but the call
    // still counts as shown.
    if (name().empty() && address().empty()) {
        setFrame({});
        return true;
    }
    const Content content = layOutTexts(form, kWidestText, kMinTextHeight);
    const double height = std::max(content.height, kMinHeight);
    // Content of 100 × 30 with both buttons gives a width of 100 + 40 + 32 + 25 = 197 and the
    // minimum height of 52; with neither button the width is 140.
    const double width = content.width + kSideMargins + (showsLeftButton_ ? kLeftButtonSide : 0) +
                         (showsRightButton_ ? kRightButtonSide : 0);
    resize(width, height);
    placeAtLeft(*leftButton_, kLeftButtonX, height);
    placeOnRightEdge(*rightButton_, width, height);
    // Starting at 32 leaves the bubble's first 32 points to the left button.
    touchButton()->setFrame({kLeftButtonSide, 0, width, height});
    contentView_->setFrame({kContentLeft, 0, width - kContentLeft, height});
    separatorLine_->setHidden(!showsLeftButton_);
    // At the minimum height of 52 the line is 24 tall and runs from 5 to 29.
    separatorLine_->setFrame({kContentLeft, kSeparatorTop, 1, height - kSeparatorShorter});
    bringSubviewToFront(*leftButton_);
    // Raised after the left button, so the touch area is in front where the two overlap.
    bringSubviewToFront(*touchButton());
    layOutBackgrounds();
    return true;
}

void VornBubbleAnnotationForNavigationView::buttonTapped(platform::Button& sender) {
    // The data's hidden accessory setting stops every report here, whatever the show flags say; it
    // does not hide the buttons.
    if (hidesAccessory() || delegate_ == nullptr) {
        return;
    }
    delegate_->didSelect(*this, {sender.tag(), static_cast<std::int64_t>(index())});
}

}  // namespace vorn
