/*
 * Lets the member edit a nickname and sends it to the server. A tap on the save button passes the
 * checks in sureButtonAction, then updateUserInfo sends the request and didAnswer handles the
 * reply. The session and the rest of the app learn of the new name only after the server reports
 * success. The sending_ flag keeps a second tap from starting another request in between.
 */
#include "Classes/Modules/Member/VornMemberBaseChangeNibnameViewController.h"

#include "Classes/Modules/Member/MemberFormChecks.h"
#include "Classes/Modules/Member/MemberLooks.h"
#include "Classes/Modules/Member/MemberReplies.h"
#include "Classes/Modules/Member/MemberScreenNames.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/UI/AlertView.h"

namespace vorn::member {
namespace {

const platform::Rect kCaptionFrame{10, 10, 300, 20};
// The field lies inside this box and is placed relative to it: 5 points stay free on the left and
// right (300 - 290 = 10) and 2 above and below (44 - 40 = 4).
const platform::Rect kFieldBoxFrame{10, 36, 300, 44};
const platform::Rect kFieldFrame{5, 2, 290, 40};
const platform::Rect kSaveFrame{10, 95, 300, 40};

}  // namespace

// The text field holds a plain pointer to this screen and may outlive it; it is null when the view
// was never loaded.
VornMemberBaseChangeNibnameViewController::~VornMemberBaseChangeNibnameViewController() {
    if (nibnameTextField_) {
        nibnameTextField_->setDelegate(nullptr);
    }
}

void VornMemberBaseChangeNibnameViewController::loadView() {
    VornBaseViewController::loadView();
    label1_ = std::make_shared<platform::Label>(kCaptionFrame);
    nibNameView_ = std::make_shared<platform::View>(kFieldBoxFrame);
    nibnameTextField_ = std::make_shared<platform::TextField>(kFieldFrame);
    nibnameTextField_->setTag(kNicknameFieldTag);
    nibnameTextField_->setDelegate(this);
    screens::attachDoneToolbar({nibnameTextField_.get()}, [this] { doneButtonAction(); });
    nibNameView_->addSubview(nibnameTextField_);
    sureButton_ = std::make_shared<platform::Button>(kSaveFrame);
    sureButton_->setTitleColor(platform::Color::black());
    sureButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { sureButtonAction(); });
    for (const auto& part :
         std::initializer_list<std::shared_ptr<platform::View>>{label1_, nibNameView_, sureButton_}) {
        view()->addSubview(part);
    }
}

void VornMemberBaseChangeNibnameViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

// The starting nickname is copied into the field here, once, so a setSurname call made later does
// not reach the field.
void VornMemberBaseChangeNibnameViewController::initView() {
    frameView(*nibNameView_, 5, 1);
    setButtonTitle(*sureButton_, screens::languageText("MEMBER_SAVE_STRING"));
    sureButton_->setCornerRadius(3);
    nibnameTextField_->setText(surname_);
    label1_->setText(screens::languageText("MEMBER_PERSIONSAL_USERNAME_STRING"));
}

// Holds both the guard against a second request and the form check; updateUserInfo does neither,
// so the button goes through here.
void VornMemberBaseChangeNibnameViewController::sureButtonAction() {
    if (sending_) {
        return;
    }
    if (const auto problem = checkNicknameForm(nibnameTextField_->text())) {
        showProblem(*problem);
        return;
    }
    updateUserInfo();
}

// Sent even when the nickname did not change.
void VornMemberBaseChangeNibnameViewController::updateUserInfo() {
    nibnameTextField_->resignFirstResponder();
    const std::string nickname = nibnameTextField_->text();
    platform::Dictionary params = {{"surname", nickname}};
    // Without a current member the id is simply left out, and the server's answer decides what
    // follows.
    if (const auto memberId = VornSessionCenter::defaultCenter().getCurrentMemberId()) {
        params["memberId"] = *memberId;
    }
    progressHUD()->show(screens::languageText("SUBMITING_STRING"));
    // Raised before sending, so that even an immediate answer finds it set and can clear it.
    sending_ = true;
    sendRequest(
        kUpdateMemberAction, std::move(params),
        [this, nickname](const platform::Dictionary& reply) { didAnswer(reply, nickname); },
        [this](const platform::HttpError& error) {
            // The screen stays open with the typed name, and the button works again.
            sending_ = false;
            progressHUD()->showError(screens::submitFailureText(error));
        });
}

// A refusal shows its text and keeps the screen open for another try. On success the order counts:
// the session is updated before the notification is posted, so that an observer reading the
// session finds the new name, and the screen is closed last.
void VornMemberBaseChangeNibnameViewController::didAnswer(const platform::Dictionary& reply,
                                                          const std::string& nickname) {
    sending_ = false;
    if (replyStatus(reply) != kStatusSuccess) {
        progressHUD()->showError(refusalText(reply, "MODIFY_FAIL"));
        return;
    }
    VornSessionCenter::defaultCenter().setCurrentNibName(nickname);
    platform::NotificationCenter::defaultCenter().post(screens::kUploadUserSurnameSuccess);
    progressHUD()->dismiss();
    popController();
}

void VornMemberBaseChangeNibnameViewController::doneButtonAction() {
    nibnameTextField_->resignFirstResponder();
}

// Return only closes the keyboard, just like the toolbar's button; saving needs the save button.
bool VornMemberBaseChangeNibnameViewController::shouldReturn(platform::TextInput& input) {
    input.resignFirstResponder();
    return true;
}

}  // namespace vorn::member
