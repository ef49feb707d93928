/*
 * Stacks two views in a cell, a grey delete area at the right end and a white content view over
 * it, and moves the content view sideways to show or hide what lies beneath. The swipe recognisers
 * and the button hold a pointer to this object, so it has to stay at one address for as long as
 * the cell can deliver events to it. Placing the content at once and sliding it share showDelete_,
 * which the swipes check before they act.
 */
#include "Classes/Modules/Mall/SlideDeleteRow.h"

#include "Platform/Foundation/OwnedCallback.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/GestureRecognizer.h"

namespace vorn::mall {
namespace {

constexpr double kWidth = 320;

}  // namespace

SlideDeleteRow::SlideDeleteRow(platform::TableViewCell& cell, double height, Reactions reactions)
    : cell_(cell),
      reactions_(std::move(reactions)),
      moveView_(std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, height})),
      deleteView_(
          std::make_shared<platform::View>(platform::Rect{kWidth - kDeleteWidth, 0, kDeleteWidth, height})),
      deleteImageView_(std::make_shared<platform::ImageView>(platform::Rect{30, height / 2 - 12, 25, 25})),
      deleteButton_(std::make_shared<platform::Button>(platform::Rect{0, 0, kDeleteWidth, height})) {
    moveView_->setBackgroundColor(platform::Color::white());
    deleteView_->setBackgroundColor(platform::Color(0.93, 0.93, 0.93, 1));
    deleteImageView_->setImage(platform::Image::named("icon-sc-del-done.png"));
    // The picture of a pressed button, and of one released or dragged off.
    deleteButton_->setImage(platform::Image::named("icon-sc-del-done.png"));
    deleteButton_->setImage(platform::Image::named("icon-sc-del-default.png"),
                            platform::ControlState::Highlighted);
    deleteButton_->setTitle("删除");
    deleteButton_->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control&) {
        if (reactions_.deleteTapped) {
            reactions_.deleteTapped();
        }
    });
    deleteView_->addSubview(deleteImageView_);
    deleteView_->addSubview(deleteButton_);
    // Order matters: the content view goes in last and so lies on top, hiding the delete area
    // while it stands at x 0.
    cell.contentView().addSubview(deleteView_);
    cell.contentView().addSubview(moveView_);

    auto left = std::make_shared<platform::SwipeGestureRecognizer>([this](platform::GestureRecognizer&) {
        if (!showDelete_) {
            slide(true);
        }
    });
    left->setDirection(platform::SwipeDirection::Left);
    auto right = std::make_shared<platform::SwipeGestureRecognizer>([this](platform::GestureRecognizer&) {
        if (showDelete_) {
            slide(false);
        }
    });
    right->setDirection(platform::SwipeDirection::Right);
    cell.addGestureRecognizer(std::move(left));
    cell.addGestureRecognizer(std::move(right));
}

void SlideDeleteRow::setShowDelete(bool showDelete) {
    showDelete_ = showDelete;
    platform::Rect content = moveView_->frame();
    // At -85 the content ends at 320 - 85 = 235, which is where the delete area begins.
    content.origin.x = showDelete ? -kDeleteWidth : 0;
    moveView_->setFrame(content);
}

void SlideDeleteRow::slide(bool uncover) {
    if (reactions_.beforeSlide) {
        reactions_.beforeSlide();
    }
    // Set before the animation starts, so a second swipe the same way during the slide does
    // nothing, while one the other way already slides back.
    showDelete_ = uncover;
    platform::Rect content = moveView_->frame();
    content.origin.x = uncover ? -kDeleteWidth : 0;
    // The end report is tied to the cell by a weak reference, since the cell may go away while the
    // slide runs.
    platform::Animation::animate(
        platform::Duration(kSlideSeconds), [this, content] { moveView_->setFrame(content); },
        platform::whileAlive(cell_.weak_from_this(), std::function<void(bool)>([this, uncover](bool) {
                                 if (reactions_.slid) {
                                     reactions_.slid(uncover);
                                 }
                             })));
}

}  // namespace vorn::mall
