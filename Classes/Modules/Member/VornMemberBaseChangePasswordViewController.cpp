/*
 * Lets a logged-in member replace the password by giving the old one and the new one twice. The
 * three rows are kept in parallel arrays of labels and fields, indexed old, new, confirm, and that
 * order also fixes captions and tags. submitButtonAction checks the form, submit sends it, and
 * didAnswer takes both replies and transport failures. The session's stored password is touched
 * only after the server reports success.
 */
#include "Classes/Modules/Member/VornMemberBaseChangePasswordViewController.h"

#include "Classes/Modules/Member/MemberFormChecks.h"
#include "Classes/Modules/Member/MemberLooks.h"
#include "Classes/Modules/Member/MemberReplies.h"
#include "Classes/Modules/Member/MemberScreenNames.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/BarItems.h"

namespace vorn::member {
namespace {

// Three rows 50 points apart in a framed box, the button under it.
constexpr double kRowHeight = 50;
// The box is 3 * 50 = 150 points high and ends at 160, which leaves 15 points before the button at
// 175. A fourth row would need the button moved.
const platform::Rect kBoxFrame{10, 10, 300, 3 * kRowHeight};
const platform::Rect kSaveFrame{10, 175, 300, 40};
const platform::Rect kBackFrame{5, 0, 25, 21};

// One key for each row, in the order of the fields; initView indexes this table by row.
constexpr const char* kCaptionKeys[] = {"CIRCLE_MODIFY_PASSWORD_OLD_TITLE",
                                        "CIRCLE_MODIFY_PASSWORD_NEW_TITLE",
                                        "CIRCLE_MODIFY_PASSWORD_CONFIRM_TITLE"};

}  // namespace

// Clears the plain pointers the shared fields hold to this screen. The entries are null if
// loadView never ran, hence the test for each.
VornMemberBaseChangePasswordViewController::~VornMemberBaseChangePasswordViewController() {
    for (const auto& field : fields_) {
        if (field) {
            field->setDelegate(nullptr);
        }
    }
}

void VornMemberBaseChangePasswordViewController::loadView() {
    VornBaseViewController::loadView();
    containView_ = std::make_shared<platform::View>(kBoxFrame);
    for (std::size_t row = 0; row < kRows; ++row) {
        // Positions are relative to the box. For row 2, top is 100: the label starts at 115 and
        // the field spans 105 to 145, inside the row's 100 to 150.
        const double top = static_cast<double>(row) * kRowHeight;
        labels_[row] = std::make_shared<platform::Label>(platform::Rect{5, top + 15, 90, 20});
        fields_[row] = std::make_shared<platform::TextField>(platform::Rect{100, top + 5, 195, 40});
        fields_[row]->setSecureTextEntry(true);
        // Tags run on from the first field's tag by row, so reordering the rows changes which
        // field a tag finds.
        fields_[row]->setTag(kOldPasswordTag + static_cast<int>(row));
        fields_[row]->setDelegate(this);
        containView_->addSubview(labels_[row]);
        containView_->addSubview(fields_[row]);
        // A line goes on top of each row but the first, at 50 and 100, so the box's own border is
        // not doubled.
        if (row > 0) {
            containView_->addSubview(separatorLine(kBoxFrame.width(), top, 1));
        }
    }
    // The toolbar takes plain pointers; the fields themselves stay owned by fields_. One toolbar
    // action serves all three, which is why doneButtonAction closes each field.
    std::vector<platform::TextInput*> inputs;
    for (const auto& field : fields_) {
        inputs.push_back(field.get());
    }
    screens::attachDoneToolbar(inputs, [this] { doneButtonAction(); });
    saveButton_ = std::make_shared<platform::Button>(kSaveFrame);
    saveButton_->setTitleColor(platform::Color::black());
    saveButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { submitButtonAction(); });
    view()->addSubview(containView_);
    view()->addSubview(saveButton_);
}

void VornMemberBaseChangePasswordViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

void VornMemberBaseChangePasswordViewController::initView() {
    setButtonTitle(*saveButton_, screens::languageText("MEMBER_SAVE_STRING"));
    saveButton_->setCornerRadius(3);
    installPictureBackButton(*this, platform::Image::named("back"), kBackFrame, [this] { popController(); });
    frameView(*containView_, 5, 1);
    for (std::size_t row = 0; row < kRows; ++row) {
        labels_[row]->setText(screens::languageText(kCaptionKeys[row]));
    }
}

// A tap during a running request is ignored. The confirmation is needed only for the check and is
// not sent.
void VornMemberBaseChangePasswordViewController::submitButtonAction() {
    if (sending_) {
        return;
    }
    const std::string oldPassword = oldPasswordTextField().text();
    const std::string newPassword = newPasswordTextField().text();
    if (const auto problem =
            checkPasswordChangeForm(oldPassword, newPassword, confirmPasswordTextField().text())) {
        showProblem(*problem);
        return;
    }
    submit(newPassword, oldPassword);
}

// Note the parameter order: the new password comes first, then the old. Both are strings, so
// swapped arguments would compile.
void VornMemberBaseChangePasswordViewController::submit(const std::string& newPassword,
                                                        const std::string& oldPassword) {
    doneButtonAction();
    platform::Dictionary params = {{"oldPassword", oldPassword}, {"newPassword", newPassword}};
    // Tab id, member id and app id are each added only when known; a missing one does not stop the
    // request.
    if (const auto& tabId = platform::valueForKey(controllerInfo(), "TabId"); tabId.is_string()) {
        params["customizeTabId"] = tabId;
    }
    if (const auto memberId = VornSessionCenter::defaultCenter().getCurrentMemberId()) {
        params["memberId"] = *memberId;
    }
    if (const auto& project = screens::ScreenContext::shared().projectInfo(); project && project->projectID) {
        params["appId"] = *project->projectID;
    }
    progressHUD()->show(screens::languageText("SUBMITING_STRING"));
    // Set before the call, so an answer that comes at once is not overwritten by a late true.
    sending_ = true;
    sendRequest(
        kChangePasswordAction, std::move(params),
        [this, newPassword](const platform::Dictionary& reply) { didAnswer(reply, newPassword); },
        [this, newPassword](const platform::HttpError& /*error*/) {
            // A transport failure is passed on as an absent reply, so the flag, the indicator and
            // the message are handled in one place for both outcomes.
            didAnswer(platform::absentValue(), newPassword);
        });
}

// The login form refills the stored password: after a change it must be the new one.
void VornMemberBaseChangePasswordViewController::didAnswer(const platform::Dictionary& reply,
                                                           const std::string& newPassword) {
    sending_ = false;
    // The waiting indicator goes first, so that the success or error message shown next is not
    // dismissed with it.
    progressHUD()->dismiss();
    if (replyStatus(reply) == kStatusSuccess) {
        VornSessionCenter::defaultCenter().setCurrentPassword(newPassword);
        progressHUD()->showSuccess(screens::languageText("MODIFY_SUCCESS"));
        popController();
        return;
    }
    // The screen stays open after a failure and the fields keep their text, so the member can
    // correct it and submit again.
    progressHUD()->showError(refusalText(reply, "MODIFY_FAIL"));
}

// The code does not track which field has the focus, so each is asked to give it up. submit calls
// this too, to close the keyboard before the request.
void VornMemberBaseChangePasswordViewController::doneButtonAction() {
    for (const auto& field : fields_) {
        field->resignFirstResponder();
    }
}

bool VornMemberBaseChangePasswordViewController::shouldReturn(platform::TextInput& input) {
    input.resignFirstResponder();
    return true;
}

}  // namespace vorn::member
