/*
 * Builds the strip's fixed content once, at construction. The positions are constants and do not
 * follow the frame given: separator and button both start at x 276, and the button is 44 by 44.
 */
#include "Classes/Screens/TitleMenuView.h"

namespace vorn {
namespace {

constexpr double kRightX = 276;
constexpr double kHeight = 44;

}  // namespace

TitleMenuView::TitleMenuView(const platform::Rect& frame) : View(frame) {
    initView();
}

void TitleMenuView::initView() {
    setBackgroundColor(screens::colorOfText(std::string("#e2e2e2")));
    // A repeated call only sets the background again; going on would add a second separator and
    // list another button.
    if (rightButton_) {
        return;
    }
    auto separator = std::make_shared<platform::View>(platform::Rect(kRightX, 0, 1, kHeight));
    separator->setBackgroundColor(screens::lightGrey());
    addSubview(separator);
    rightButton_ = std::make_shared<platform::Button>(platform::Rect(kRightX, 0, kHeight, kHeight));
    rightButton_->setTitle("^");
    rightButton_->setTitleColor(platform::Color::black());
    rightButton_->setTag(kRightButtonTag);
    rightButton_->setUserInteractionEnabled(false);
    addSubview(rightButton_);
    buttonList_.push_back(rightButton_);
}

}  // namespace vorn
