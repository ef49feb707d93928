/*
 * Builds the member page with a login form over it, and shows one or the other by the session's
 * login state. A tap on the login button runs submitButtonAction, submit and didLogin; an accepted
 * reply goes into the session before loginSuccess closes the presentation or uncovers the page.
 * Logins and logouts made elsewhere arrive as notifications and lead to the same loginSuccess and
 * logoutSuccess. loadView makes the views, viewDidLoad wires and fills them, and viewWillAppear
 * refreshes them, so most handlers here need a loaded view.
 */
#include "Classes/Modules/Member/MemberLayout1ViewController.h"

#include "Classes/Modules/Member/MemberFormChecks.h"
#include "Classes/Modules/Member/MemberLooks.h"
#include "Classes/Modules/Member/MemberReplies.h"
#include "Classes/Modules/Member/MemberScreenNames.h"
#include "Classes/Modules/Member/VornMemberBaseRegisterViewController.h"
#include "Classes/Screens/BackButton.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/MemberLogin.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/BarItems.h"

namespace vorn::member {
namespace {

// The login form, laid over the whole page.
const platform::Rect kLoginBoxFrame{10, 20, 300, 101};
// Both fields sit inside the login box and count from its corner: the account field spans 5 to 45
// and the password field 56 to 96 of the box's 101 points, with the separator at 50 between them.
const platform::Rect kAccountFieldFrame{10, 5, 280, 40};
const platform::Rect kPasswordFieldFrame{10, 56, 280, 40};
constexpr double kFieldSeparatorY = 50;
constexpr double kFieldSeparatorHeight = 0.6;
// The buttons sit in the covering view, not in the box. The box ends at 20 + 101 = 121, so a top
// of 136 leaves 15 points; the two lower buttons, 140 wide from 10 and 170, end at 310 like the
// login button.
const platform::Rect kLoginButtonFrame{10, 136, 300, 40};
const platform::Rect kForgotButtonFrame{10, 186, 140, 32};
const platform::Rect kRegisterButtonFrame{170, 186, 140, 32};

constexpr const char* kDefaultHead = "mc-head.png";
constexpr const char* kDefaultBackground = "member-top-bg.png";

// Without a loaded project the result is an empty text, so the login request carries the key
// either way.
std::string projectId() {
    const std::shared_ptr<ProjectInfo>& project = screens::ScreenContext::shared().projectInfo();
    return project ? textOrEmpty(project->projectID) : std::string();
}

}  // namespace

MemberLayout1ViewController::MemberLayout1ViewController() {
    if (const auto& data = screens::ScreenContext::shared().dataInfo()) {
        setTitle(textOrEmpty(data->getFirstTabTitleByTabName(kMemberModule)));
    }
}

// The fields are shared and point back to this screen as their delegate, so the link is cut before
// the screen goes. Both are null when the view never loaded.
MemberLayout1ViewController::~MemberLayout1ViewController() {
    for (const auto& field : {usernameTextField_, passwordTextField_}) {
        if (field) {
            field->setDelegate(nullptr);
        }
    }
}

void MemberLayout1ViewController::loadView() {
    VornBaseViewController::loadView();
    // The form is added after the page so that it lies above the page's views.
    buildPage(*view());
    buildLoginForm(*view());
}

// Makes and wires the form's views only; initLoginForm later adds the texts, borders and stored
// login.
void MemberLayout1ViewController::buildLoginForm(platform::View& root) {
    loginView_ = std::make_shared<platform::View>(root.bounds());
    loginView_->setBackgroundColor(platform::Color::white());
    loginContainView_ = std::make_shared<platform::View>(kLoginBoxFrame);
    usernameTextField_ = std::make_shared<platform::TextField>(kAccountFieldFrame);
    usernameTextField_->setTag(kAccountFieldTag);
    passwordTextField_ = std::make_shared<platform::TextField>(kPasswordFieldFrame);
    passwordTextField_->setSecureTextEntry(true);
    passwordTextField_->setTag(kPasswordFieldTag);
    for (const auto& field : {usernameTextField_, passwordTextField_}) {
        field->setDelegate(this);
        loginContainView_->addSubview(field);
    }
    screens::attachDoneToolbar({usernameTextField_.get(), passwordTextField_.get()},
                               [this] { doneButtonAction(); });
    loginButton_ = std::make_shared<platform::Button>(kLoginButtonFrame);
    // The login button has its own handler, while the other two share buttonAction and are told
    // apart by the tags set below, which must match the cases there.
    loginButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control&) { submitButtonAction(); });
    forgotPassButton_ = std::make_shared<platform::Button>(kForgotButtonFrame);
    forgotPassButton_->setTag(kForgotPasswordTag);
    registerButton_ = std::make_shared<platform::Button>(kRegisterButtonFrame);
    registerButton_->setTag(kRegisterTag);
    for (const auto& button : {loginButton_, forgotPassButton_, registerButton_}) {
        button->setTitleColor(platform::Color::black());
        loginView_->addSubview(button);
    }
    for (const auto& button : {forgotPassButton_, registerButton_}) {
        button->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this](platform::Control& sender) { buttonAction(sender.tag()); });
    }
    loginView_->addSubview(loginContainView_);
    root.addSubview(loginView_);
}

void MemberLayout1ViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    // logout calls logoutSuccess itself and then posts this notification, so the method can run
    // twice for one logout; the second run gives the same result.
    observations_.observe(screens::kUserLogoutSuccess,
                          [this](const platform::Notification&) { logoutSuccess(); });
    observations_.observe(screens::kUserLoginSuccess,
                          [this](const platform::Notification&) { loggedInElsewhere(); });
    // The new name is read from the session, so whoever posts this must have stored it there
    // first.
    observations_.observe(screens::kUploadUserSurnameSuccess, [this](const platform::Notification&) {
        nibNameLabel_->setText(VornSessionCenter::defaultCenter().getCurrentNibName().value_or(""));
    });
    initView();
}

void MemberLayout1ViewController::initView() {
    // The scroll view keeps its place and width and takes the height left between the margins: a
    // view 568 high with margins of 64 and 49 gives 455.
    const double pageHeight = getViewFrameHeight() - getTopMargin() - getBottomMargin();
    scrollView_->setFrame(
        {scrollView_->frame().x(), scrollView_->frame().y(), scrollView_->frame().width(), pageHeight});
    setButtonTitle(*logoutButton_, screens::languageText("MEMBER_PERSIONSAL_EXIT_STRING"));
    logoutButton_->setTitleColor(platform::Color::black());
    logoutButton_->setCornerRadius(5);
    nibNameLabel_->setShadow({platform::Color::white(0, 0.6), {0.3, 1}, 0.1, 3});
    layoutGroups();
    initLoginForm();
    // Made only here, so no picture can be changed before the view has loaded. The wait display
    // raised by the second handler stays until didUploadPicture or didFailUpload dismisses or
    // replaces it.
    pictureUpload_ = std::make_unique<screens::PictureUpload>(
        *this, platform::stringForKey(controllerInfo(), "TabId"),
        screens::PictureUpload::Handlers{
            [](bool shown) { screens::postPickerShown(shown); },
            [this] { progressHUD()->show(screens::languageText("WAITING_STRING")); },
            [this](const platform::Dictionary& reply, const platform::ImagePtr& picture) {
                didUploadPicture(reply, picture);
            },
            [this](const platform::Dictionary& reply) {
                didFailUpload(reply);
            }});
    loginView_->setHidden(VornSessionCenter::defaultCenter().isLogin());
    // Keeps the form above everything the setup has arranged, so that a page without a member
    // stays covered.
    view()->bringSubviewToFront(*loginView_);
}

void MemberLayout1ViewController::initLoginForm() {
    frameView(*loginContainView_, 3, kFieldSeparatorHeight);
    loginContainView_->addSubview(
        separatorLine(loginContainView_->frame().width(), kFieldSeparatorY, kFieldSeparatorHeight));
    usernameTextField_->setPlaceholder(screens::languageText("CIRCLE_LOGIN_ACCOUNT_INPUT_TIPS"));
    passwordTextField_->setPlaceholder(screens::languageText("CIRCLE_LOGIN_PASSWORD_EMPTY_TIPS"));
    setButtonTitle(*loginButton_, screens::languageText("CIRCLE_LOGIN_TIPS"));
    setButtonTitle(*forgotPassButton_, screens::languageText("CIRCLE_LOGIN_FORGOT_PASSWORD_TIPS"));
    setButtonTitle(*registerButton_, screens::languageText("REGISTER_STRING"));
    frameView(*registerButton_, 3, kFieldSeparatorHeight);
    loginButton_->setCornerRadius(3);
    fillLoginForm();
    // The mode must be set before the view loads for this button to appear, since it is tested for
    // the button only here; loginSuccess reads it again later.
    if (presentModel_ != 0) {
        installPromptBackButton();
    }
}

// The prompt's way out without a login: the skin's picture, or the back text in a skin without it.
void MemberLayout1ViewController::installPromptBackButton() {
    navigationItem().setLeftBarButtonItem(screens::makeBackButton([this] { dismissController(); }).item);
}

// The account and password stay stored after a logout, so the form comes back with the last login.
void MemberLayout1ViewController::fillLoginForm() {
    const VornSessionCenter& session = VornSessionCenter::defaultCenter();
    // A value the session lacks becomes an empty text, which also clears anything typed earlier.
    usernameTextField_->setText(session.getCurrentUser().value_or(""));
    passwordTextField_->setText(session.getCurrentUserPassword().value_or(""));
}

// The login state may have changed while another screen was in front, so it is read afresh each
// time. The name and pictures stored in the session show first; initUserInfo then fetches the
// record, and updateUI replaces them.
void MemberLayout1ViewController::viewWillAppear(bool animated) {
    VornBaseViewController::viewWillAppear(animated);
    const bool loggedIn = VornSessionCenter::defaultCenter().isLogin();
    loginView_->setHidden(loggedIn);
    if (loggedIn) {
        nibNameLabel_->setText(VornSessionCenter::defaultCenter().getCurrentNibName().value_or(""));
        uploadUserImageSuccess();
        uploadBackGroundImageSucess();
        initUserInfo();
    }
}

void MemberLayout1ViewController::submitButtonAction() {
    // The flag is set from sending the request until its reply or failure, so repeated taps send
    // one login. submit tests neither the flag nor the form, so a direct caller skips both.
    if (loggingIn_) {
        return;
    }
    const std::string account = usernameTextField_->text();
    const std::string password = passwordTextField_->text();
    if (const auto problem = checkLoginForm(account, password)) {
        showProblem(*problem);
        return;
    }
    submit(account, password);
}

void MemberLayout1ViewController::submit(const std::string& account, const std::string& password) {
    doneButtonAction();
    platform::Dictionary params = {{"userName", account}, {"password", password}, {"projectId", projectId()}};
    // The key is left out altogether when the device has no token, rather than sent empty.
    if (const auto token = screens::ScreenContext::shared().deviceToken()) {
        params["token"] = *token;
    }
    progressHUD()->show(screens::languageText("VALIDATING"));
    loggingIn_ = true;
    // The account and password are captured by value: the fields can be edited while the request
    // is on its way, and the session must keep what was actually sent.
    sendRequest(
        kLoginAction, std::move(params),
        [this, account, password](const platform::Dictionary& reply) { didLogin(reply, account, password); },
        [this](const platform::HttpError& /*error*/) {
            // The flag is cleared on failure as well as in didLogin; otherwise the login button
            // would stay dead after one lost connection.
            loggingIn_ = false;
            progressHUD()->showError(screens::languageText("CIRCLE_LOGIN_FAIL"));
        });
}

// A success without a member id is no login: the session would hold a member no request can name.
void MemberLayout1ViewController::didLogin(const platform::Dictionary& reply, const std::string& account,
                                           const std::string& password) {
    // Cleared before the early return below, so that a refused login can be tried again.
    loggingIn_ = false;
    const OptionalText memberId = screens::acceptedMemberId(reply);
    if (!memberId) {
        // A success status without an acceptable id gets the general failure text, since such a
        // reply carries no refusal to quote; any other status goes through refusalText.
        progressHUD()->showError(replyStatus(reply) == kStatusSuccess
                                     ? screens::languageText("CIRCLE_LOGIN_FAIL")
                                     : refusalText(reply, "CIRCLE_LOGIN_FAIL"));
        return;
    }
    // The session has to be filled before loginSuccess, which reads the account, password and name
    // from it and, through initUserInfo, the member id.
    screens::keepMemberLogin(reply, *memberId, account, password);
    progressHUD()->dismiss();
    loginSuccess();
}

void MemberLayout1ViewController::loginSuccess() {
    fillLoginForm();
    if (presentModel_ != 0) {
        dismissController();  // the whole presentation, a registration pushed on it included
        return;
    }
    loginView_->setHidden(true);
    // Puts the default pictures up first, so that an earlier member's do not stay while the record
    // loads. This matters for the background, which logoutSuccess leaves as it is.
    showPageDefaults();
    nibNameLabel_->setText(VornSessionCenter::defaultCenter().getCurrentNibName().value_or(""));
    initUserInfo();
}

// A login made without this form leaves the form as the form's own login does; a page that shows the
// member already has nothing to leave.
void MemberLayout1ViewController::loggedInElsewhere() {
    // The hidden test also drops a notification that comes after the form's own login has
    // uncovered the page, which would otherwise load the record twice. The session is asked too,
    // because loginSuccess takes the member from it.
    if (loginView_ && !loginView_->isHidden() && VornSessionCenter::defaultCenter().isLogin()) {
        loginSuccess();
    }
}

void MemberLayout1ViewController::showPageDefaults() {
    bgImageView_->setLocalImage(kDefaultBackground);
    userImageView_->setLocalImage(kDefaultHead);
    userImageView_->draw();
}

// The session must hold the new member before this call, because loginSuccess takes no data of its
// own.
void MemberLayout1ViewController::registerViewControllerDidRegisterSuccess(
    VornMemberBaseRegisterViewController& /*screen*/) {
    loginSuccess();
}

void MemberLayout1ViewController::logoutSuccess() {
    // Before the view loads, the fields, label and picture used below are still null.
    if (!isViewLoaded()) {
        return;
    }
    fillLoginForm();
    loginView_->setHidden(false);
    nibNameLabel_->setText("");
    userImageView_->setLocalImage(kDefaultHead);
    userImageView_->draw();
}

void MemberLayout1ViewController::logoutAction() {
    auto alert = std::make_shared<platform::AlertView>(
        "", screens::languageText("CIRCLE_LOGOUT_CONFIRM_TIPS"), nullptr,
        screens::languageText("CANCEL_STRING"),
        std::vector<std::string>{screens::languageText("CONFIRM_STRING")});
    // The alert can outlive the page, so the weak pointer is tested before `this` is used. Index 1
    // is the confirming button; cancelling does nothing.
    alert->setHandler([weak = weak_from_this(), this](platform::AlertView&, int index) {
        if (index == 1 && !weak.expired()) {
            logout();
        }
    });
    alert->show();
}

// The account, password and mobile number stay for the next login; the rest of the member goes.
void MemberLayout1ViewController::logout() {
    VornSessionCenter& session = VornSessionCenter::defaultCenter();
    // The stored account is passed back in so that fillLoginForm still finds it; the password is
    // not touched here.
    session.setLogin(session.getCurrentUser(), std::nullopt, false);
    session.setCurrentUserImageUrlStr(std::nullopt);
    session.setBackGroundImageUrlStr(std::nullopt);
    session.setCurrentNibName(std::nullopt);
    session.setCurrentEmail(std::nullopt);
    // This page changes at once, and the others hear of the logout only after the session has been
    // cleared, so that observers read the logged-out state.
    logoutSuccess();
    platform::NotificationCenter::defaultCenter().post(screens::kUserLogoutSuccess);
}

void MemberLayout1ViewController::doneButtonAction() {
    // Both fields are told, so there is no need to find out which one holds the keyboard.
    usernameTextField_->resignFirstResponder();
    passwordTextField_->resignFirstResponder();
}

// The Return key only closes the keyboard; it neither moves on to the password nor sends the form.
bool MemberLayout1ViewController::shouldReturn(platform::TextInput& input) {
    input.resignFirstResponder();
    return true;
}

}  // namespace vorn::member
