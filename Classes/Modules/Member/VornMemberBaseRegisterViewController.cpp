/*
 * Runs the registration form from the five inputs and the agreement's tick to a logged-in session.
 * submitButtonAction gathers and checks the values, submit sends them, and didRegister either
 * shows why it failed or stores the new login and schedules registerSuccess, which tells the
 * delegate and closes the screen. The rows share one index across fields_, labels_, the caption
 * keys and the tags, so their order has to stay the same in all of them. registering_ spans the
 * request, and the editing callbacks scroll the form so that the active row stays visible.
 */
#include "Classes/Modules/Member/VornMemberBaseRegisterViewController.h"

#include <cmath>

#include "Classes/Modules/Member/MemberFormChecks.h"
#include "Classes/Modules/Member/MemberLooks.h"
#include "Classes/Modules/Member/MemberReplies.h"
#include "Classes/Modules/Member/MemberScreenNames.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"

namespace vorn::member {
namespace {

// Five rows 56 points apart in a framed box; the tick, the agreement's link and the button below it.
constexpr double kRowHeight = 56;
// Five rows make 280 points and the box is one shorter, 279, so it ends at y 289, above the tick's
// row at 300. The separators lie on the last point of each row, and the box leaves out that point
// for the fifth row.
const platform::Rect kContainerFrame{10, 10, 300, 5 * kRowHeight - 1};
constexpr double kLabelX = 5;
constexpr double kLabelWidth = 80;
constexpr double kFieldX = 90;
constexpr double kFieldWidth = 205;
constexpr double kFieldHeight = 40;
const platform::Rect kTickFrame{10, 300, 150, 28};
const platform::Rect kAgreementFrame{160, 300, 150, 28};
const platform::Rect kSubmitFrame{10, 345, 300, 40};
// Much taller than the views, which end at 385, to leave room for didBeginEditing to scroll. The
// lowest row needs an offset of 10 + 224 = 234, within range as long as the scroll view is at most
// 566 points high.
constexpr double kContentHeight = 800;
constexpr const char* kReportPerform = "registerSuccess";

// In row order: the index here is also the index into fields_ and labels_, so a moved entry would
// caption the wrong input.
constexpr const char* kRowTitleKeys[] = {"CIRCLE_REGISTER_TEL_TITLE", "CIRCLE_REGISTER_NAME_TITLE",
                                         "CIRCLE_REGISTER_EMAIL_TITLE", "CIRCLE_REGISTER_PASS_TITLE",
                                         "CIRCLE_REGISTER_CONFIRM_PASS_TITLE"};

}  // namespace

VornMemberBaseRegisterViewController::VornMemberBaseRegisterViewController() = default;

VornMemberBaseRegisterViewController::~VornMemberBaseRegisterViewController() {
    // The delayed registerSuccess call is filed under this pointer and its lambda uses the screen,
    // so it must not fire once the screen is gone.
    platform::RunLoop::main().cancelPerforms(this);
    for (const auto& field : fields_) {
        // The entries are still null if the screen is destroyed before loadView ran.
        if (field) {
            field->setDelegate(nullptr);
        }
    }
}

void VornMemberBaseRegisterViewController::loadView() {
    VornBaseViewController::loadView();
    contentScrollView_ = std::make_shared<platform::ScrollView>(view()->bounds());
    containerView_ = std::make_shared<platform::View>(kContainerFrame);
    for (std::size_t row = 0; row < kRows; ++row) {
        // Both parts are centred in the 56-point row: the label has 18 points above and below its
        // 20, the field 8 above and below its 40.
        const double top = static_cast<double>(row) * kRowHeight;
        labels_[row] = std::make_shared<platform::Label>(platform::Rect{kLabelX, top + 18, kLabelWidth, 20});
        fields_[row] = std::make_shared<platform::TextField>(
            platform::Rect{kFieldX, top + 8, kFieldWidth, kFieldHeight});
        // Row 0 gets 301 and row 4 gets 305, so the first five InputTag values must stay
        // consecutive and in row order.
        fields_[row]->setTag(kMobileTag + static_cast<int>(row));
        fields_[row]->setDelegate(this);
        containerView_->addSubview(labels_[row]);
        containerView_->addSubview(fields_[row]);
    }
    // The named accessors dereference entries of fields_, so they can be used only after the loop
    // has filled the array.
    passwordTextField().setSecureTextEntry(true);
    confirmPasswordTextField().setSecureTextEntry(true);
    std::vector<platform::TextInput*> inputs;
    for (const auto& field : fields_) {
        inputs.push_back(field.get());
    }
    screens::attachDoneToolbar(inputs, [this] { doneButtonAction(); });
    tickButton_ = std::make_shared<platform::Button>(kTickFrame);
    tickButton_->setTitle("我已阅读并同意");
    tickButton_->setTag(kTickTag);
    tickButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { tickButtonAction(); });
    agreeButton_ = std::make_shared<platform::Button>(kAgreementFrame);
    agreeButton_->setTitle("《注册协议》");
    agreeButton_->setTag(kAgreementTag);
    agreeButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control&) { agreeButtonAction(); });
    submitButton_ = std::make_shared<platform::Button>(kSubmitFrame);
    submitButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { submitButtonAction(); });
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             containerView_, tickButton_, agreeButton_, submitButton_}) {
        contentScrollView_->addSubview(part);
    }
    view()->addSubview(contentScrollView_);
}

void VornMemberBaseRegisterViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    willShowNavigationBar(true);
    initView();
}

void VornMemberBaseRegisterViewController::initView() {
    frameView(*containerView_, 3, 0.5);
    // Starts at 1 because a line separates two rows: four lines for five rows, at y 55, 111, 167
    // and 223 inside the box.
    for (std::size_t line = 1; line < kRows; ++line) {
        containerView_->addSubview(
            separatorLine(containerView_->frame().width(), static_cast<double>(line) * kRowHeight - 1, 1));
    }
    contentScrollView_->setContentSize({320, kContentHeight});
    submitButton_->setCornerRadius(3);
    setButtonTitle(*submitButton_, screens::languageText("REGISTER_STRING"));
    for (const auto& button : {tickButton_, agreeButton_, submitButton_}) {
        button->setTitleColor(platform::Color::black());
    }
    mobileTextField().setKeyboardType(platform::KeyboardType::NumberPad);
    for (std::size_t row = 0; row < kRows; ++row) {
        labels_[row]->setText(screens::languageText(kRowTitleKeys[row]));
    }
}

void VornMemberBaseRegisterViewController::submitButtonAction() {
    // The flag is tested here and not in submit, so a direct call to submit skips both this guard
    // and the form checks.
    if (registering_) {
        return;
    }
    // Filled by position, so the order must match Registration's members. The values are read
    // once, which makes the ones that were checked the same ones that are sent.
    const Registration form{mobileTextField().text(),          usernameTextField().text(),
                            emailTextField().text(),           passwordTextField().text(),
                            confirmPasswordTextField().text(), tickButton_->isSelected()};
    if (const auto problem = checkRegistrationForm(form)) {
        showProblem(*problem);
        return;
    }
    submit(form.mobile, form.nickname, form.email, form.password);
}

void VornMemberBaseRegisterViewController::submit(const std::string& mobile, const std::string& nickname,
                                                  const std::string& email, const std::string& password) {
    doneButtonAction();
    platform::Dictionary params = {
        {"surname", nickname}, {"email", email}, {"mobilePhone", mobile}, {"password", password}};
    // Without a device token the key is left out of the request altogether instead of being sent
    // empty.
    if (const auto token = screens::ScreenContext::shared().deviceToken()) {
        params["token"] = *token;
    }
    progressHUD()->show(screens::languageText("SUBMIT_STRING"));
    registering_ = true;
    // The reply arrives after this method has returned, when the references it was given may no
    // longer be valid, so the lambda keeps its own copies of the four values for didRegister.
    sendRequest(
        kRegisterAction, std::move(params),
        [this, mobile, nickname, email, password](const platform::Dictionary& reply) {
            didRegister(reply, mobile, nickname, email, password);
        },
        [this](const platform::HttpError& /*error*/) {
            // A failed request does not pass through didRegister, so the flag is cleared here as
            // well; otherwise the button would stay dead.
            registering_ = false;
            progressHUD()->showError(screens::languageText("CIRCLE_REGISTER_FAIL"));
        });
}

// A success without the new member's id is no registration: nothing could name the member later.
void VornMemberBaseRegisterViewController::didRegister(const platform::Dictionary& reply,
                                                       const std::string& mobile, const std::string& nickname,
                                                       const std::string& email,
                                                       const std::string& password) {
    registering_ = false;
    progressHUD()->dismiss();
    const OptionalText memberId = textForKey(reply, "memberId");
    if (replyStatus(reply) != kStatusSuccess || !memberId || platform::isBlank(*memberId)) {
        // Two failures meet here. A success status without a usable id gets the fixed failure
        // text, since such a reply reports no refusal; with any other status refusalText picks the
        // message from the reply.
        progressHUD()->showError(replyStatus(reply) == kStatusSuccess
                                     ? screens::languageText("CIRCLE_REGISTER_FAIL")
                                     : refusalText(reply, "CIRCLE_REGISTER_FAIL"));
        return;
    }
    // The session is filled before the delayed report is scheduled, so the delegate finds the new
    // member already logged in. The mobile number goes in twice: as the account of the login and
    // as the current user's number.
    VornSessionCenter& session = VornSessionCenter::defaultCenter();
    session.setLogin(mobile, memberId, email, password, true);
    session.setCurrentUserMobile(mobile);
    session.setCurrentNibName(nickname);
    progressHUD()->showSuccess(screens::languageText("CIRCLE_REGISTER_SUCCESS"));
    // The delay is the screen's to the end: a screen released before it tells no one.
    platform::RunLoop::main().performAfter(this, kReportPerform, platform::Duration(kReportDelay),
                                           [this] { registerSuccess(); });
}

void VornMemberBaseRegisterViewController::registerSuccess() {
    // The lock keeps the delegate alive for the whole call, so it cannot vanish between the test
    // and its use. It is told before the screen closes and so receives a screen that has not been
    // popped yet.
    const auto delegate = registerDelegate_.lock();
    if (!delegate) {
        return;
    }
    delegate->registerViewControllerDidRegisterSuccess(*this);
    popController();
}

void VornMemberBaseRegisterViewController::agreeButtonAction() {
    doneButtonAction();
    screens::pushScreen(*this, kAgreementScreen, {std::nullopt, controllerInfo(), std::nullopt, {}});
}

void VornMemberBaseRegisterViewController::tickButtonAction() {
    // The button's selected state is the only record of the consent; submitButtonAction reads it
    // from there.
    tickButton_->setSelected(!tickButton_->isSelected());
}

void VornMemberBaseRegisterViewController::doneButtonAction() {
    for (const auto& field : fields_) {
        field->resignFirstResponder();
    }
}

// The edited row goes to the top, above the keyboard.
void VornMemberBaseRegisterViewController::didBeginEditing(platform::TextInput& input) {
    // Dividing by the row height and rounding down turns the field's y into its row's top. The
    // fourth field has y 3 * 56 + 8 = 176; 176 / 56 rounds down to 3, so the row starts at 168.
    // The frame is relative to the box, so the box's own y of 10 is added, giving an offset of
    // 178.
    const double rowTop = std::floor(input.frame().y() / kRowHeight) * kRowHeight;
    contentScrollView_->setContentOffset({0, containerView_->frame().y() + rowTop}, true);
}

void VornMemberBaseRegisterViewController::didEndEditing(platform::TextInput& input) {
    input.resignFirstResponder();
    // Undoes the scroll of didBeginEditing, so the form rests at its top once no row is edited.
    contentScrollView_->setContentOffset({0, 0}, true);
}

bool VornMemberBaseRegisterViewController::shouldReturn(platform::TextInput& input) {
    input.resignFirstResponder();
    contentScrollView_->setContentOffset({0, 0}, true);
    return true;
}

}  // namespace vorn::member
