/*
 * Shows and changes the member's profile around one record, userInfoDic_, which stays null until a
 * filled reply arrives. The first appearance runs initUserInfo, which hands its reply to updateUI,
 * and that fills the session, the portrait and the nickname field. A change goes through
 * updateUserInfo and ends in didUpdate or didRefuse; didUpdate writes the session, posts its
 * notifications and reads the record again. A picked picture lives in selectFilePath_ and
 * selectedImage_ from didUpload until one of the reset methods clears them. Keyboard notifications
 * move all the rows together through raiseRows.
 */
#include "Classes/Modules/Community/VornCircleBaseChangeUserInfoViewController.h"

#include "Classes/Modules/Community/CircleLayout1Cell.h"
#include "Classes/Modules/Community/CircleScreenNames.h"
#include "Classes/Modules/Community/ForumNotifications.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/Labels.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/ServerReplies.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Classes/Widgets/EncodableImage.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::community {
namespace {

// The page's own layout: the portrait row, the nickname row with its save button under it, the
// change-password row and the logout button.
const platform::Rect kPortraitRow{10, 10, 300, 70};
// Measured inside the portrait row: 5 + 60 + 5 fills its height of 70, and the right edge at 200 +
// 60 = 260 stays clear of the arrow, which starts at 276.
const platform::Rect kPortraitFrame{200, 5, 60, 60};
const platform::Rect kNicknameRow{10, 90, 300, 44};
const platform::Rect kNicknameField{80, 7, 180, 30};
// The button's place is kept free even while it is hidden: the nickname row ends at 90 + 44 = 134,
// the button runs from 144 to 184, and the password row starts at 194. Showing or hiding it
// therefore moves no other row.
const platform::Rect kSaveFrame{10, 144, 300, 40};
const platform::Rect kPasswordRow{10, 194, 300, 44};
const platform::Rect kLogoutFrame{10, 258, 300, 44};
const platform::Rect kCaptionFrame{10, 0, 120, 0};
constexpr double kArrowSize = 14;
// Room between the save button and the keyboard's bar above it.
constexpr double kAboveKeyboardGap = 10;
constexpr const char* kChangePasswordScreen = "VornMemberBaseChangePasswordViewController";
constexpr const char* kArrowPicture = "more_base_arrow_img.png";
const platform::Size kPortraitSize{114, 114};

// The caption at the left of a row of `frame`.
std::shared_ptr<platform::Label> captionOf(const platform::Rect& frame, const std::string& text) {
    // The zero height in kCaptionFrame is never used; the caption takes the height of its row, so
    // one constant serves rows of 70 and of 44 points.
    auto caption = screens::makeLabel({kCaptionFrame.x(), 0, kCaptionFrame.width(), frame.height()}, 15,
                                      platform::Color::black());
    caption->setText(text);
    return caption;
}

std::optional<std::string> textIn(const platform::Dictionary& record, std::string_view key) {
    return textForKey(record, key);
}

}  // namespace

VornCircleBaseChangeUserInfoViewController::~VornCircleBaseChangeUserInfoViewController() {
    // The field and the alert are shared objects that may outlive this page, so their pointers
    // back to it are cleared. Both can be null here: the field until loadView ran, the alert until
    // the logout button was pressed.
    if (nibNameTextField_) {
        nibNameTextField_->setDelegate(nullptr);
    }
    if (logoutAlert_) {
        logoutAlert_->setDelegate(nullptr);
    }
}

std::shared_ptr<platform::View> VornCircleBaseChangeUserInfoViewController::makeRow(
    const platform::Rect& frame, const std::shared_ptr<platform::Label>& caption, int tag) {
    auto row = std::make_shared<platform::View>(frame);
    row->setBackgroundColor(platform::Color::white());
    row->setCornerRadius(3);
    row->setBorderWidth(0.6);
    row->setBorderColor(screens::colorOfText("#bdbcbd"));
    row->addSubview(caption);
    // Tag 0 marks a row that does not react as a whole. For the others the arrow stands 10 points
    // from the right edge and in the middle of the height: in a row of 300 by 44 that is x = 300 -
    // 10 - 14 = 276 and y = (44 - 14) / 2 = 15.
    if (tag != 0) {
        auto arrow = std::make_shared<platform::ImageView>(platform::Rect{
            frame.width() - 10 - kArrowSize, (frame.height() - kArrowSize) / 2, kArrowSize, kArrowSize});
        arrow->setImage(screens::bundleImage(kArrowPicture, "css"));
        row->addSubview(arrow);
        // The button is added last so that it lies over the caption and the arrow and takes the
        // taps for the whole row.
        auto button = std::make_shared<platform::Button>(platform::Rect{0, 0, frame.width(), frame.height()});
        button->setTag(tag);
        button->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this, tag](platform::Control&) { buttonAction(tag); });
        row->addSubview(button);
    }
    return row;
}

void VornCircleBaseChangeUserInfoViewController::loadView() {
    VornPageViewController::loadView();
    memberView_ = makeRow(kPortraitRow, captionOf(kPortraitRow, "头像"), kPortraitTag);
    userImageView_ = std::make_shared<VornScaleImageView>(kPortraitFrame);
    // The row already holds caption, arrow and button at 0, 1 and 2. Index 1 puts the portrait
    // under the button, so a tap on the picture still reaches buttonAction; added on top, the
    // picture would cover part of the button.
    memberView_->insertSubview(userImageView_, 1);
    // Tag 0 leaves out the covering button, which would otherwise lie between the caption and the
    // text field added next.
    nibNameView_ = makeRow(kNicknameRow, captionOf(kNicknameRow, "昵称"), 0);
    nibNameTextField_ = std::make_shared<platform::TextField>(kNicknameField);
    nibNameView_->addSubview(nibNameTextField_);
    // The caption is kept as a member because its text is set later, in initViews.
    passwordLabel_ = captionOf(kPasswordRow, "");
    changePwdView_ = makeRow(kPasswordRow, passwordLabel_, kPasswordTag);
    saveButton_ = std::make_shared<platform::Button>(kSaveFrame);
    saveButton_->setBackgroundColor(screens::colorOfText("#404040"));
    saveButton_->setHidden(true);
    saveButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { saveAction(); });
    logoutButton_ = std::make_shared<platform::Button>(kLogoutFrame);
    logoutButton_->setBackgroundColor(screens::colorOfText("#c0392b"));
    logoutButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { logoutAction(); });
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             memberView_, nibNameView_, saveButton_, changePwdView_, logoutButton_}) {
        view()->addSubview(part);
    }
}

void VornCircleBaseChangeUserInfoViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    initViews();
}

void VornCircleBaseChangeUserInfoViewController::initViews() {
    // The upload reports back through four handlers: the picker coming or going, the start of the
    // upload, its success and its failure. They capture `this` bare, and the page owns the upload
    // object.
    pictureUpload_ = std::make_unique<screens::PictureUpload>(
        *this, platform::stringForKey(controllerInfo(), "TabId"),
        screens::PictureUpload::Handlers{
            [](bool shown) { screens::postPickerShown(shown); },
            [this] { progressHUD()->show(screens::languageText("WAITING_STRING")); },
            [this](const platform::Dictionary& reply, const platform::ImagePtr& picture) {
                didUpload(reply, picture);
            },
            [this](const platform::Dictionary& reply) {
                // This must come before the error is shown: didFailUpload dismisses the HUD and
                // would take the message away with it.
                didFailUpload();
                progressHUD()->showError(screens::uploadFailureText(reply));
            }});
    // As delegate the page learns when editing begins and when the return key is pressed.
    nibNameTextField_->setDelegate(this);
    nibNameTextField_->setInputAccessoryView(
        screens::makeDoneToolbar([this] { doneButtonAction(); }, screens::languageText("CANCEL_STRING")));
    // The session's nickname fills the field until the record arrives and updateUI puts the
    // server's one there.
    nibNameTextField_->setText(VornSessionCenter::defaultCenter().getCurrentNibName().value_or(""));
    // Showing and resizing the keyboard share one handler. It may run several times for one
    // keyboard, because keepSaveButtonAbove works out the whole lift anew instead of adding to the
    // last one.
    const auto keyboardMoves = [this](const platform::Notification& notification) {
        keepSaveButtonAbove(platform::keyboardEndFrame(notification).y());
    };
    observations_.observe(platform::kKeyboardWillShowNotification, keyboardMoves);
    observations_.observe(platform::kKeyboardWillChangeFrameNotification, keyboardMoves);
    observations_.observe(platform::kKeyboardWillHideNotification,
                          [this](const platform::Notification&) { raiseRows(0); });
    logoutButton_->setCornerRadius(5);
    saveButton_->setCornerRadius(5);
    passwordLabel_->setText(screens::languageText("CIRCLE_INFO_MODIFY_PASSWORD_TITLE"));
    for (const unsigned state : {platform::ControlState::Normal, platform::ControlState::Highlighted}) {
        logoutButton_->setTitle(screens::languageText("CIRCLE_INFO_LOGOUT_TITLE"), state);
        saveButton_->setTitle(screens::languageText("CIRCLE_INFO_MODIFY_SURNAME_TITLE"), state);
    }
}

void VornCircleBaseChangeUserInfoViewController::viewWillAppear(bool animated) {
    VornPageViewController::viewWillAppear(animated);
    // Loads while there is no record yet, so coming back from the password screen asks nothing
    // once one is held. After a failed load the record is still null and the loading flag is
    // cleared, and the next appearance tries again.
    if (userInfoDic_.is_null() && !loading()) {
        setLoading(true);
        initUserInfo();
    }
}

// --- The record -------------------------------------------------------------------------------------

void VornCircleBaseChangeUserInfoViewController::initUserInfo() {
    // Expects the caller to have set the loading flag, as viewWillAppear and didUpdate do; both
    // callbacks clear it. Without that, a second load could start beside this one.
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    platform::Dictionary params = platform::Dictionary::object();
    if (const auto memberId = VornSessionCenter::defaultCenter().getCurrentMemberId()) {
        params["memberId"] = *memberId;
    }
    sendRequest(
        kCircleMemberAction, std::move(params),
        [this](const platform::Dictionary& reply) {
            setLoading(false);
            progressHUD()->dismiss();
            // An unfilled reply leaves userInfoDic_ untouched, so a record from an earlier load
            // stays in use.
            if (!screens::isFilledReply(reply)) {
                screens::showLoadErrorAlert();
                return;
            }
            userInfoDic_ = reply;
            updateUI();
        },
        [this](const platform::HttpError& /*error*/) {
            setLoading(false);
            progressHUD()->dismiss();
            screens::showLoadErrorAlert();
        });
}

// A null value in the record clears the session's copy and shows as nothing.
void VornCircleBaseChangeUserInfoViewController::updateUI() {
    // Stops before the session is touched: without a record every value would read as missing and
    // the session's copies would be cleared.
    if (userInfoDic_.is_null()) {
        return;
    }
    const auto surname = textIn(userInfoDic_, "surname");
    const auto portrait = textIn(userInfoDic_, "headPortrait");
    // The stored nickname is the measure by which doneButtonAction tells an edited field from an
    // untouched one. The field gets the same text below, so the two are equal until the member
    // types.
    originSurname_ = surname.value_or("");
    VornSessionCenter& session = VornSessionCenter::defaultCenter();
    session.setCurrentNibName(surname);
    session.setCurrentUserImageUrlStr(portrait);
    session.setBackGroundImageUrlStr(textIn(userInfoDic_, "background"));
    showPortrait(portrait);
    nibNameTextField_->setText(originSurname_);
}

void VornCircleBaseChangeUserInfoViewController::showPortrait(const std::optional<std::string>& address) {
    if (!address || platform::isBlank(*address)) {
        userImageView_->setLocalImage(CircleLayout1Cell::kNoPortrait);
    } else {
        userImageView_->setNetworkImage(*address, kPortraitSize, userImageView_->getImage() == nullptr, true);
    }
}

// --- The nickname -----------------------------------------------------------------------------------

void VornCircleBaseChangeUserInfoViewController::didBeginEditing(platform::TextInput& /*input*/) {
    // The button appears as soon as editing begins, before anything has changed. doneButtonAction
    // hides it again if the text is still the old one, and resetFormFromInfo does so after a
    // successful save.
    saveButton_->setHidden(false);
}

bool VornCircleBaseChangeUserInfoViewController::shouldReturn(platform::TextInput& /*input*/) {
    // The return key sends nothing: it checks the text and puts the keyboard away. Storing is left
    // to the save button, which stays visible.
    updateNibName();
    return true;
}

void VornCircleBaseChangeUserInfoViewController::keepSaveButtonAbove(double keyboardTop) {
    // convertRect with a null view gives window coordinates, the ones the keyboard's frame is in.
    // Adding raisedBy_ gives the button's bottom as if nothing were raised. With that bottom at
    // 400 and the keyboard at 380 the lift is 400 + 10 - 380 = 30; a second notification finds the
    // button at 370, adds 30 and gets the same 30. A keyboard at 420 gives -10, which becomes 0.
    const double bottom = saveButton_->convertRect(saveButton_->bounds(), nullptr).maxY() + raisedBy_;
    raiseRows(std::max(0.0, bottom + kAboveKeyboardGap - keyboardTop));
}

void VornCircleBaseChangeUserInfoViewController::raiseRows(double by) {
    // `by` is the total lift, not a step, so the rows move by the difference. Going from 30 to 50
    // gives -20, which is 20 points up; going from 30 to 0 gives 30 down, back to the start; the
    // same value twice moves nothing.
    const double down = raisedBy_ - by;
    for (const auto& part : {memberView_, nibNameView_, changePwdView_}) {
        part->setFrame(part->frame().offsetBy(0, down));
    }
    // The buttons need a loop of their own because a braced list in a range-for must hold elements
    // of one type.
    for (const auto& button : {saveButton_, logoutButton_}) {
        button->setFrame(button->frame().offsetBy(0, down));
    }
    // Must be set after each move: both the next difference and keepSaveButtonAbove rely on it
    // matching where the rows really are.
    raisedBy_ = by;
}

bool VornCircleBaseChangeUserInfoViewController::refuseEmptyNickname(const std::string& nickname) {
    // True means refused, and the caller must then stop; the alert has already been shown here.
    if (!platform::isBlank(nickname)) {
        return false;
    }
    screens::showMessageAlert(screens::languageText("CIRCLE_REGISTER_SURNAME_EMPTY_TIPS"));
    return true;
}

void VornCircleBaseChangeUserInfoViewController::updateNibName() {
    // After a refusal the field keeps the focus, so the member can go on typing once the alert is
    // gone.
    if (!refuseEmptyNickname(nibNameTextField_->text())) {
        nibNameTextField_->resignFirstResponder();
    }
}

void VornCircleBaseChangeUserInfoViewController::doneButtonAction() {
    // A changed nickname is checked and the save button stays, so it can still be stored. An
    // unchanged one, or a field without a record behind it, just closes the keyboard and hides the
    // button.
    if (!userInfoDic_.is_null() && nibNameTextField_->text() != originSurname_) {
        updateNibName();
        return;
    }
    nibNameTextField_->resignFirstResponder();
    saveButton_->setHidden(true);
}

// An empty nickname is never sent: the server would store a member without a name.
void VornCircleBaseChangeUserInfoViewController::saveAction() {
    // Without a record nothing may be sent: updateUserInfo fills the portrait and the background
    // from it, and both would be missing from the request.
    if (userInfoDic_.is_null()) {
        nibNameTextField_->resignFirstResponder();
        saveButton_->setHidden(true);
        return;
    }
    if (refuseEmptyNickname(nibNameTextField_->text())) {
        return;
    }
    updateUserInfo(Change::Nickname);
}

// --- The portrait and the password -----------------------------------------------------------------

void VornCircleBaseChangeUserInfoViewController::buttonAction(int tag) {
    // The portrait's tag is singled out and any other leads to the password screen, so a third
    // tagged row would need its own case here.
    if (tag == kPortraitTag) {
        pictureUpload_->chooseSource();
        return;
    }
    screens::pushScreen(*this, kChangePasswordScreen, {std::nullopt, controllerInfo(), title(), {}});
}

void VornCircleBaseChangeUserInfoViewController::didUpload(const platform::Dictionary& reply,
                                                           const platform::ImagePtr& picture) {
    if (!platform::boolForKey(reply, "status")) {
        progressHUD()->dismiss();
        return;
    }
    // The upload has only given the picture an address; the profile takes it over with
    // updateUserInfo below. That reads selectFilePath_, so the address must be set before the
    // call.
    selectFilePath_ = platform::stringForKey(reply, "url");
    uploadSuccess_ = true;
    selectedImage_ = picture;
    // Shown before the server has accepted the change; didRefuse puts the former portrait back if
    // it does not.
    userImageView_->setImage(picture);
    updateUserInfo(Change::Portrait);
}

void VornCircleBaseChangeUserInfoViewController::didFailUpload() {
    resetFormFromPhoto();
    progressHUD()->dismiss();
}

// --- Storing a change -------------------------------------------------------------------------------

void VornCircleBaseChangeUserInfoViewController::updateUserInfo(Change change) {
    nibNameTextField_->resignFirstResponder();
    // One copy of the text serves both the request and the reply, so the session gets the nickname
    // that was sent even if the field has changed meanwhile.
    const std::string text = nibNameTextField_->text();
    const bool portrait = change == Change::Portrait;
    // The changed field takes the new value and the others come from the record. A portrait change
    // thus sends the recorded surname and not a half-typed one from the field, while a nickname
    // change sends the field's text with the recorded portrait.
    const std::pair<const char*, std::optional<std::string>> fields[] = {
        {"memberId", VornSessionCenter::defaultCenter().getCurrentMemberId()},
        {"headPortrait", portrait ? selectFilePath_ : textIn(userInfoDic_, "headPortrait")},
        {"surname", portrait ? textIn(userInfoDic_, "surname") : std::optional(text)},
        {"background", textIn(userInfoDic_, "background")}};
    platform::Dictionary params = platform::Dictionary::object();
    for (const auto& [name, value] : fields) {
        // A value that is missing is left out of the request, not sent as an empty text.
        if (value) {
            params[name] = *value;
        }
    }
    progressHUD()->show(screens::languageText("SUBMITING_STRING"));
    sendRequest(
        kCircleUpdateMemberAction, std::move(params),
        [this, change, text](const platform::Dictionary& reply) { didUpdate(change, reply, text); },
        [this, change](const platform::HttpError& error) {
            didRefuse(change, screens::submitFailureText(error));
        });
}

void VornCircleBaseChangeUserInfoViewController::didUpdate(Change change, const platform::Dictionary& reply,
                                                           const std::string& surname) {
    // A reply with another status ends in didRefuse just like a failed request; the session and
    // the record are left unchanged.
    if (screens::replyStatus(reply) != screens::kStatusSuccess) {
        didRefuse(change, screens::refusalText(reply, "MODIFY_FAIL"));
        return;
    }
    VornSessionCenter& session = VornSessionCenter::defaultCenter();
    if (change == Change::Portrait && selectFilePath_) {
        // The picked picture is kept under its new address, so it shows without a download.
        VornLocalManager& pictures = VornLocalManager::sharedManager();
        // Whatever is stored under this address is removed first, so no older picture remains
        // there if there is no selectedImage_ to save.
        pictures.removeImageFromLocal(*selectFilePath_);
        if (selectedImage_) {
            pictures.saveImageToLocal(*selectFilePath_, EncodableImage(*selectedImage_));
        }
        session.setCurrentUserImageUrlStr(selectFilePath_);
        userImageView_->setNetworkImage(*selectFilePath_, userImageView_->getImage() == nullptr, true);
    } else if (change == Change::Nickname) {
        session.setCurrentNibName(surname);
    }
    // Posted after the session has its new values, so an observer that reads the session finds
    // them.
    platform::NotificationCenter::defaultCenter().post(kUploadUserImageSuccess);
    platform::NotificationCenter::defaultCenter().post(kShouldRefreshListData);
    // The reset has to wait until here, because it clears the address and the picture that the
    // steps above still use.
    if (change == Change::Nickname) {
        resetFormFromInfo();
    } else {
        resetFormFromPhoto();
    }
    // The record still holds the old values, and the next change would send them back to the
    // server, so it is read again. The new load takes over the HUD; if a load is already running,
    // the submit notice is dismissed here.
    if (!loading()) {
        setLoading(true);
        initUserInfo();
    } else {
        progressHUD()->dismiss();
    }
}

// A refused portrait gives way to the one the server still holds; a refused nickname stays in the field.
void VornCircleBaseChangeUserInfoViewController::didRefuse(Change change, const std::string& text) {
    progressHUD()->dismiss();
    if (change == Change::Portrait) {
        resetFormFromPhoto();
        // The refused picture is taken off first, so showPortrait finds the view empty as it does
        // on a first load. The record was not changed by the attempt and still names the former
        // portrait.
        userImageView_->setImage(nullptr);
        showPortrait(textIn(userInfoDic_, "headPortrait"));
    }
    // Comes last, since the dismissal at the top would otherwise remove the message.
    progressHUD()->showError(text);
}

void VornCircleBaseChangeUserInfoViewController::resetFormFromPhoto() {
    uploadSuccess_ = false;
    // Address and picture are cleared together, so didUpdate cannot store one picture under the
    // address of another.
    selectFilePath_.reset();
    selectedImage_.reset();
}

void VornCircleBaseChangeUserInfoViewController::resetFormFromInfo() {
    saveButton_->setHidden(true);
    resetFormFromPhoto();
}

// --- Logout -----------------------------------------------------------------------------------------

void VornCircleBaseChangeUserInfoViewController::logoutAction() {
    // The alert is held as a member so that the destructor can detach the page from it.
    logoutAlert_ = std::make_shared<platform::AlertView>(
        "", screens::languageText("CIRCLE_LOGOUT_CONFIRM_TIPS"), this, screens::languageText("CANCEL_STRING"),
        std::vector<std::string>{screens::languageText("CONFIRM_STRING")});
    logoutAlert_->show();
}

void VornCircleBaseChangeUserInfoViewController::clickedButtonAtIndex(platform::AlertView& /*alert*/,
                                                                      int index) {
    // The cancel button has index 0 and the confirm title, first of the others, has 1; cancelling
    // therefore changes nothing.
    if (index == 1) {
        logOut();
    }
}

// The user name stays for the next login; the member, the flag and the profile's copies go.
void VornCircleBaseChangeUserInfoViewController::logOut() {
    VornSessionCenter& session = VornSessionCenter::defaultCenter();
    // The current user name is handed back in along with no member and a false flag, which is how
    // it survives the logout.
    session.setLogin(session.getCurrentUser(), std::nullopt, false);
    session.setCurrentUserImageUrlStr(std::nullopt);
    session.setBackGroundImageUrlStr(std::nullopt);
    session.setCurrentNibName(std::nullopt);
    // Sent after the session is cleared, so observers no longer find the member there.
    platform::NotificationCenter::defaultCenter().post(screens::kUserLogoutSuccess);
    platform::NavigationController* navigation = navigationController();
    // Index 1 is the screen just above the root. With three screens on the stack, this page at
    // index 2 goes and index 1 shows; with two or fewer, index 1 is either the top screen or does
    // not exist, so nothing is popped.
    if (navigation != nullptr && navigation->viewControllers().size() > 2) {
        navigation->popToViewController(*navigation->viewControllers()[1], true);
    }
}

}  // namespace vorn::community
