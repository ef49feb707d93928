/*
 * Builds a one-field form, sends the typed e-mail address to the server and shows the outcome in
 * the progress HUD. loadView creates and wires the views, and viewDidLoad then fills in texts and
 * final positions through initViews, which relies on those views existing. A tap on the button
 * runs sureButtonAction, which checks the address and hands it to sumbit; the server's reply and a
 * failed request both end in didAnswer. The sending_ flag, set in sumbit and cleared in didAnswer,
 * keeps a second tap from starting another request.
 */
#include "Classes/Modules/Member/VornMemberBaseForgetPasswordViewController.h"

#include "Classes/Modules/Member/MemberFormChecks.h"
#include "Classes/Modules/Member/MemberLooks.h"
#include "Classes/Modules/Member/MemberReplies.h"
#include "Classes/Modules/Member/MemberScreenNames.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Platform/UI/AlertView.h"

namespace vorn::member {
namespace {

const platform::Rect kCaptionFrame{10, 10, 300, 20};
const platform::Rect kEmailBoxFrame{10, 36, 300, 44};
const platform::Rect kEmailFieldFrame{5, 2, 290, 40};
const platform::Rect kExplanationFrame{10, 90, 300, 20};
constexpr double kButtonGap = 15;
constexpr double kButtonHeight = 40;

}  // namespace

VornMemberBaseForgetPasswordViewController::~VornMemberBaseForgetPasswordViewController() {
    // The field holds a plain pointer to this screen as its delegate and is shared, so it could
    // outlive the screen; the pointer is cleared first. The field is null when loadView never ran.
    if (emailTextField_) {
        emailTextField_->setDelegate(nullptr);
    }
}

void VornMemberBaseForgetPasswordViewController::loadView() {
    VornBaseViewController::loadView();
    label1_ = std::make_shared<platform::Label>(kCaptionFrame);
    emailView_ = std::make_shared<platform::View>(kEmailBoxFrame);
    emailTextField_ = std::make_shared<platform::TextField>(kEmailFieldFrame);
    emailTextField_->setKeyboardType(platform::KeyboardType::EmailAddress);
    emailTextField_->setTag(kEmailFieldTag);
    emailTextField_->setDelegate(this);
    screens::attachDoneToolbar({emailTextField_.get()}, [this] { doneButtonAction(); });
    emailView_->addSubview(emailTextField_);
    label2_ = std::make_shared<platform::Label>(kExplanationFrame);
    // Zero lines means no limit, so the text may wrap freely; initViews measures the height it
    // then needs.
    label2_->setNumberOfLines(0);
    label2_->setFont(platform::Font::systemFont(13));
    // The y of 0 is provisional: initViews moves the button below the explanation once that text's
    // height is known.
    sureButton_ = std::make_shared<platform::Button>(platform::Rect{10, 0, 300, kButtonHeight});
    sureButton_->setTitleColor(platform::Color::black());
    sureButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { sureButtonAction(); });
    for (const auto& part :
         std::initializer_list<std::shared_ptr<platform::View>>{label1_, emailView_, label2_, sureButton_}) {
        view()->addSubview(part);
    }
}

void VornMemberBaseForgetPasswordViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initViews();
}

void VornMemberBaseForgetPasswordViewController::initViews() {
    frameView(*emailView_, 5, 1);
    setButtonTitle(*sureButton_, screens::languageText("CONFIRM_STRING"));
    sureButton_->setCornerRadius(3);
    label1_->setText(screens::languageText("CIRCLE_FORGOT_PASSWORD_INPUT_EMAIL_TIPS"));
    label2_->setText(screens::languageText("CIRCLE_FORGOT_PASSWORD_DESC_TIPS"));
    // The texts must be set before this point, because the height is measured from them. If the
    // explanation needs 48 points at width 300, the label runs from 90 to 138 and the button
    // starts at 90 + 48 + 15 = 153.
    const platform::Rect frame = label2_->frame();
    const double height = label2_->sizeThatFits({frame.width(), 0}).height;
    label2_->setFrame({frame.x(), frame.y(), frame.width(), height});
    sureButton_->setFrame({frame.x(), frame.y() + height + kButtonGap, frame.width(), kButtonHeight});
}

void VornMemberBaseForgetPasswordViewController::sureButtonAction() {
    if (sending_) {
        return;
    }
    const std::string email = emailTextField_->text();
    if (const auto problem = checkRetrievalForm(email)) {
        showProblem(*problem);
        return;
    }
    sumbit(email);
}

void VornMemberBaseForgetPasswordViewController::sumbit(const std::string& email) {
    emailTextField_->resignFirstResponder();
    progressHUD()->show(screens::languageText("SUBMITING_STRING"));
    sending_ = true;
    // The error's details are dropped and an absent reply stands in for them, so one method resets
    // the flag and the HUD for both outcomes.
    sendRequest(
        kRetrievePasswordAction, {{"email", email}},
        [this](const platform::Dictionary& reply) { didAnswer(reply); },
        [this](const platform::HttpError& /*error*/) { didAnswer(platform::absentValue()); });
}

void VornMemberBaseForgetPasswordViewController::didAnswer(const platform::Dictionary& reply) {
    // Cleared before the status is looked at, so that after a refusal, which leaves the screen
    // open with its text, the address can be corrected and sent again.
    sending_ = false;
    progressHUD()->dismiss();
    if (replyStatus(reply) == kStatusSuccess) {
        progressHUD()->showSuccess(screens::languageText("SUBMIT_SUCCESS"));
        emailTextField_->setText("");
        popController();
        return;
    }
    progressHUD()->showError(refusalText(reply, "SUBMIT_FAIL"));
}

void VornMemberBaseForgetPasswordViewController::doneButtonAction() {
    emailTextField_->resignFirstResponder();
}

bool VornMemberBaseForgetPasswordViewController::shouldReturn(platform::TextInput& input) {
    input.resignFirstResponder();
    return true;
}

}  // namespace vorn::member
