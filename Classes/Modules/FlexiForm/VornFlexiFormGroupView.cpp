/*
 * Builds a rounded box of tappable rows, one for each record, and passes a tapped row's record to
 * the delegate. The constructor makes the box with no height and adds the first record through
 * addRow, which lays out the row and then stretches both the box and the view around it. A tap
 * returns through rowTapped, which finds the record in groupList_ by the position it was stored
 * at.
 */
#include "Classes/Modules/FlexiForm/VornFlexiFormGroupView.h"

#include "Classes/Modules/FlexiForm/VornFlexiFormBaseView.h"
#include "Classes/Screens/SkinPictures.h"
#include "Platform/UI/ImageView.h"

namespace vorn::form {

VornFlexiFormGroupView::VornFlexiFormGroupView(const platform::Rect& frame,
                                               const platform::Dictionary& record)
    : View(frame), buttonValue_(record) {
    bgView_ = std::make_shared<platform::View>(platform::Rect{10, 0, 300, 0});
    styleInputBox(*bgView_, 0.3, 5);
    addSubview(bgView_);
    addRow(0, record);
}

// The index sets only the row's place and tag, while the height follows valueCount_. For index 1
// the row starts at 46, its separator lies at 45, and two rows make the box 45 + 46 = 91 high.
void VornFlexiFormGroupView::addRow(std::int32_t index, const platform::Dictionary& record) {
    isShowLine_ = index > 0;
    groupList_.push_back(record);
    const double width = bgView_->bounds().width();
    const double y = kRowPitch * index;
    if (isShowLine_) {
        auto line = std::make_shared<platform::View>(platform::Rect{0, y - 1, width, 1});
        line->setBackgroundColor(lightGrey());
        bgView_->addSubview(line);
        separators_.push_back(std::move(line));
    }
    // The tap handler captures this position in groupList_, so the record just pushed must already
    // be the last one.
    const auto row = static_cast<std::size_t>(groupList_.size() - 1);
    auto button = std::make_shared<platform::Button>(platform::ButtonType::Custom,
                                                     platform::Rect{0, y, width, kRowHeight});
    button->setTag(kRowTagBase + index);
    button->addTarget(this, platform::ControlEvent::TouchUpInside,
                      [this, row](platform::Control&) { rowTapped(row); });
    auto label = std::make_shared<platform::Label>(platform::Rect{15, y, width - 60, kRowHeight});
    label->setText(platform::stringForKey(record, "inputLabel"));
    label->setFont(platform::Font::systemFont(14));
    // Label and arrow lie over the button; with interaction off, touches on them reach it.
    label->setUserInteractionEnabled(false);
    auto arrow = std::make_shared<platform::ImageView>(platform::Rect{width - 50, y + 7.5, 30, 30});
    arrow->setImage(screens::skinImage("arrow-class-left-02.png"));
    arrow->setUserInteractionEnabled(false);
    bgView_->addSubview(button);
    bgView_->addSubview(label);
    bgView_->addSubview(arrow);
    rowButtons_.push_back(std::move(button));
    ++valueCount_;
    const double height = kRowHeight + kRowPitch * (valueCount_ - 1);
    const platform::Rect box = bgView_->frame();
    bgView_->setFrame({box.x(), box.y(), box.width(), height});
    const platform::Rect own = frame();
    setFrame({own.x(), own.y(), own.width(), height});
}

void VornFlexiFormGroupView::rowTapped(std::size_t index) {
    if (delegate_ != nullptr && index < groupList_.size()) {
        // A copy: the delegate may open a page that outlives this form.
        const platform::Dictionary record = groupList_[index];
        delegate_->appFlexiFormGroupViewAction(record);
    }
}

}  // namespace vorn::form
