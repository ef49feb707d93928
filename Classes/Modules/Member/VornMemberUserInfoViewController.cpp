/*
 * Shows the logged-in member's mobile number, e-mail address and nickname, all read from the
 * session, in a framed box of three rows. loadView builds the rows and initView fills them; a tap
 * on the third opens the nickname screen with the present name handed over. A changed name does
 * not come back from that screen directly: a notification makes this one read the session again.
 */
#include "Classes/Modules/Member/VornMemberUserInfoViewController.h"

#include "Classes/Modules/Member/MemberLooks.h"
#include "Classes/Modules/Member/MemberScreenNames.h"
#include "Classes/Modules/Member/VornMemberBaseChangeNibnameViewController.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"

namespace vorn::member {
namespace {

constexpr double kRowHeight = 44;
const platform::Rect kBoxFrame{10, 10, 300, 3 * kRowHeight};
// Centred in the third row, with 15 points above and below its 14 in the row's 44.
const platform::Rect kArrowFrame{276, 2 * kRowHeight + 15, 14, 14};
// The nickname's caption must stay last, because nicknameRow_ and the arrow are placed on the
// third row, at y 88.
constexpr const char* kCaptionKeys[] = {"CIRCLE_REGISTER_TEL_TITLE", "CIRCLE_REGISTER_EMAIL_TITLE",
                                        "CIRCLE_REGISTER_NAME_TITLE"};

}  // namespace

void VornMemberUserInfoViewController::loadView() {
    VornBaseViewController::loadView();
    containView_ = std::make_shared<platform::View>(kBoxFrame);
    // The nickname row is the one that opens something; the other two only show their values.
    nicknameRow_ =
        std::make_shared<platform::Button>(platform::Rect{0, 2 * kRowHeight, kBoxFrame.width(), kRowHeight});
    nicknameRow_->setTag(kNicknameRowTag);
    nicknameRow_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control&) { buttonAction(); });
    // Added before the labels, so that the captions and values are drawn over the button and not
    // hidden by it.
    containView_->addSubview(nicknameRow_);
    for (std::size_t row = 0; row < kRows; ++row) {
        const double top = static_cast<double>(row) * kRowHeight;
        captions_[row] = std::make_shared<platform::Label>(platform::Rect{10, top + 12, 80, 20});
        values_[row] = std::make_shared<platform::Label>(platform::Rect{95, top + 12, 175, 20});
        containView_->addSubview(captions_[row]);
        containView_->addSubview(values_[row]);
        // The first row has the box's frame above it, so lines are drawn only at y 44 and 88.
        if (row > 0) {
            containView_->addSubview(separatorLine(kBoxFrame.width(), top, 1));
        }
    }
    arrowImageView1_ = std::make_shared<platform::ImageView>(kArrowFrame);
    containView_->addSubview(arrowImageView1_);
    view()->addSubview(containView_);
}

void VornMemberUserInfoViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    // The notification serves only as a signal; its content is ignored and the name comes from the
    // session, which must therefore hold the new name before the notification is posted.
    observations_.observe(screens::kUploadUserSurnameSuccess, [this](const platform::Notification&) {
        nibNameLabel().setText(VornSessionCenter::defaultCenter().getCurrentNibName().value_or(""));
    });
    initView();
}

void VornMemberUserInfoViewController::initView() {
    frameView(*containView_, 5, 1);
    for (std::size_t row = 0; row < kRows; ++row) {
        captions_[row]->setText(screens::languageText(kCaptionKeys[row]));
    }
    arrowImageView1_->setImage(screens::bundleImage("more_base_arrow_img.png", "css"));
    const VornSessionCenter& session = VornSessionCenter::defaultCenter();
    // A value the session does not have leaves its row empty.
    mobileLabel().setText(session.getCurrentUserMobile().value_or(""));
    emailLabel().setText(session.getCurrentEmail().value_or(""));
    nibNameLabel().setText(session.getCurrentNibName().value_or(""));
}

void VornMemberUserInfoViewController::buttonAction() {
    // Copied into the lambda, so the name handed over is the one shown at the time of the tap.
    const std::string nickname = nibNameLabel().text();
    screens::pushScreen(
        *this, kNicknameScreen,
        {std::nullopt, controllerInfo(), title(), [nickname](platform::ViewController& screen) {
             // The screen arrives as the general controller type; if it turns out to be another
             // class, the cast gives null and it opens without a name.
             if (auto* change = dynamic_cast<VornMemberBaseChangeNibnameViewController*>(&screen)) {
                 change->setSurname(nickname);
             }
         }});
}

}  // namespace vorn::member
