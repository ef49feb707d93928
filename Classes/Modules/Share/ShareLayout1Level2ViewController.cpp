/*
 * Lays out a text view with a counter below it and a share picture, and decides for each edit
 * whether it may go in. initView picks the limit by whether a picture was set, so setShareImage
 * has to come before the view loads. From then on the text view asks shouldChangeText, as its
 * delegate, before a change.
 */
#include "Classes/Modules/Share/ShareLayout1Level2ViewController.h"

#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

// These repeat the limits that shareContent fits its text to, so the two places have to change
// together.
constexpr int kLimit = 140;
constexpr int kLimitWithPicture = 110;

}  // namespace

void ShareLayout1Level2ViewController::loadView() {
    VornBaseViewController::loadView();
    const double width = view()->bounds().width();
    textBgView_ = std::make_shared<platform::View>(platform::Rect{10, 10, width - 20, 150});
    contentView_ = std::make_shared<platform::TextView>(platform::Rect{5, 5, width - 30, 140});
    contentView_->setDelegate(this);
    textBgView_->addSubview(contentView_);
    countLabel_ = std::make_shared<platform::Label>(platform::Rect{width - 110, 165, 100, 20});
    countLabel_->setTextAlignment(platform::TextAlignment::Right);
    shareImageView_ = std::make_shared<VornImageView>(platform::Rect{10, 190, 80, 80});
    // The keyboard's bar: a flexible space and the done button.
    contentView_->setInputAccessoryView(screens::makeDoneToolbar([this] { doneButtonAction(); }));
    view()->addSubview(textBgView_);
    view()->addSubview(countLabel_);
    view()->addSubview(shareImageView_);
}

void ShareLayout1Level2ViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

void ShareLayout1Level2ViewController::initView() {
    textBgView_->setCornerRadius(5);
    // Set before showCount, which prints it after the slash, as in "12/140".
    maxCount_ = shareImage_ ? kLimitWithPicture : kLimit;
    shareImageView_->setImage(shareImage_);
    showCount(displayUnits(shareContent_));
}

void ShareLayout1Level2ViewController::showCount(std::int64_t count) {
    countLabel_->setText(platform::format("%d/%d", count, maxCount_));
}

void ShareLayout1Level2ViewController::doneButtonAction() {
    contentView_->resignFirstResponder();
}

// Counted before the change: within the limit every change goes; over it, only deletions do, so a text
// that went over can always be brought back.
bool ShareLayout1Level2ViewController::shouldChangeText(platform::TextInput& input, std::size_t /*start*/,
                                                        std::size_t length, std::string_view replacement) {
    // With a limit of 140, a text of exactly 140 still takes one more insertion, of any length.
    const std::int64_t count = displayUnits(input.text());
    if (count <= maxCount_) {
        showCount(count);
        return true;
    }
    // Over the limit, replacing a selection is refused even when the new text is shorter; only an
    // empty replacement of a non-empty range passes.
    return replacement.empty() && length > 0;
}

}  // namespace vorn
