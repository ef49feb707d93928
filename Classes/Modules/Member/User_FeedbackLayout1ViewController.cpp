/*
 * Builds the feedback form, checks it, and sends it together with the address of a photo that was
 * uploaded beforehand. Data takes two paths that meet in sendFeedback: the texts are read from the
 * inputs on submission, while the photo travels through the picture upload, whose success handler
 * leaves its address in selectFilePath_. The views are made in loadView and get their texts,
 * pictures and upload object in viewDidLoad, so the button actions need both to have run. The
 * sending_ flag spans one request, from just before it is sent until either answer arrives.
 */
#include "Classes/Modules/Member/User_FeedbackLayout1ViewController.h"

#include "Classes/Modules/Member/MemberFormChecks.h"
#include "Classes/Modules/Member/MemberScreenNames.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::member {
namespace {

// The background is a separate box behind the subject field, which sits inside it with 5 points
// free at the left and right (80 - 75, 310 - 305) and 3 at the top and bottom (8 - 5, 41 - 38).
const platform::Rect kSubjectBackgroundFrame{75, 5, 235, 36};
const platform::Rect kSubjectFrame{80, 8, 225, 30};
const platform::Rect kDescriptionFrame{75, 50, 235, 100};
const platform::Rect kPhotoFrame{75, 160, 80, 80};
const platform::Rect kTakeFrame{165, 160, 70, 34};
const platform::Rect kChooseFrame{240, 160, 70, 34};
const platform::Rect kSubmitFrame{10, 260, 300, 40};
// Each caption starts 8 points below the top of the input beside it: 5 + 8 = 13, 50 + 8 = 58, 160
// + 8 = 168. Moving an input means moving its caption too.
constexpr double kCaptionYs[] = {13, 58, 168};
constexpr double kFormHeight = 600;
constexpr double kDescriptionLift = 105;
// In the same row order as kCaptionYs; initView pairs keys and captions by index.
constexpr const char* kCaptionKeys[] = {"TITLE_STRING", "SIMPLE_DESC_STRING", "PHOTO_STRING"};

void frameInput(platform::View& input) {
    input.setCornerRadius(5);
    input.setBorderColor(platform::Color::white(0.8));
    input.setBorderWidth(1.5);
}

}  // namespace

// The inputs hold a plain pointer to this screen and are shared objects that may outlive it, so
// the pointer is cleared here. Both inputs are made together in buildForm, so testing one covers
// both; they are null if the view was never loaded.
User_FeedbackLayout1ViewController::~User_FeedbackLayout1ViewController() {
    if (inputTextField_) {
        inputTextField_->setDelegate(nullptr);
        inputTextView_->setDelegate(nullptr);
    }
}

void User_FeedbackLayout1ViewController::loadView() {
    VornBaseViewController::loadView();
    containerScrollView_ = std::make_shared<platform::ScrollView>(view()->bounds());
    buildForm(*containerScrollView_);
    view()->addSubview(containerScrollView_);
}

// Only creates and places the controls; texts and pictures follow in initView, which relies on
// each member set here being non-null.
void User_FeedbackLayout1ViewController::buildForm(platform::View& form) {
    for (std::size_t row = 0; row < captions_.size(); ++row) {
        captions_[row] = std::make_shared<platform::Label>(platform::Rect{10, kCaptionYs[row], 60, 20});
        form.addSubview(captions_[row]);
    }
    bgInputTextField_ = std::make_shared<platform::TextField>(kSubjectBackgroundFrame);
    // This field only draws the frame around the subject, so it must not take typing itself.
    bgInputTextField_->setEditable(false);
    inputTextField_ = std::make_shared<platform::TextField>(kSubjectFrame);
    inputTextField_->setTag(kSubjectTag);
    inputTextView_ = std::make_shared<platform::TextView>(kDescriptionFrame);
    inputTextView_->setTag(kDescriptionTag);
    inputTextField_->setDelegate(this);
    inputTextView_->setDelegate(this);
    // Only the description gets the toolbar: its return key does not close the keyboard, whereas
    // the subject is closed by return in shouldReturn.
    screens::attachDoneToolbar({inputTextView_.get()}, [this] { doneButtonAction(); });
    photoImageView_ = std::make_shared<platform::ImageView>(kPhotoFrame);
    takeButton_ = std::make_shared<platform::Button>(kTakeFrame);
    takeButton_->setTag(kTakeTag);
    takeButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { takeButtonAction(); });
    uploadButton_ = std::make_shared<platform::Button>(kChooseFrame);
    uploadButton_->setTag(kChooseTag);
    uploadButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { uploadButtonAction(); });
    submitButton_ = std::make_shared<platform::Button>(kSubmitFrame);
    submitButton_->setTag(kSubmitTag);
    submitButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { submitButtonAction(); });
    // The order matters for the overlap: the background goes in before the subject field and so
    // lies beneath it.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             bgInputTextField_, inputTextField_, inputTextView_, photoImageView_, takeButton_, uploadButton_,
             submitButton_}) {
        form.addSubview(part);
    }
}

void User_FeedbackLayout1ViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

// Runs after loadView. The scroll view is cut to the height left between the margins, while its
// content stays 600 points high, so the form scrolls wherever less than that is visible.
void User_FeedbackLayout1ViewController::initView() {
    const platform::Rect frame = containerScrollView_->frame();
    containerScrollView_->setFrame(
        {frame.x(), frame.y(), frame.width(), getViewFrameHeight() - getTopMargin() - getBottomMargin()});
    containerScrollView_->setContentSize({320, kFormHeight});
    showPlaceholder();
    takeButton_->setBackgroundImage(screens::skinImage("form-btn-bg-01.png"));
    uploadButton_->setBackgroundImage(screens::skinImage("form-btn-bg-01.png"));
    submitButton_->setBackgroundImage(screens::skinImage("form-btn-bg-02.png"));
    takeButton_->setTitle(screens::languageText("TAKE_PICTURE_STRING"));
    uploadButton_->setTitle(screens::languageText("CHOOSE_PHOTO_STRING"));
    submitButton_->setTitle(screens::languageText("SUBMIT_STRING"));
    for (const auto& button : {takeButton_, uploadButton_, submitButton_}) {
        button->setTitleColor(platform::Color::black());
    }
    frameInput(*bgInputTextField_);
    frameInput(*inputTextView_);
    for (std::size_t row = 0; row < captions_.size(); ++row) {
        captions_[row]->setText(platform::format("%@:", screens::languageText(kCaptionKeys[row])));
    }
    // Made before the user can tap, because both photo buttons use it unchecked. Its handlers
    // capture this screen, which owns the upload object.
    pictureUpload_ = std::make_unique<screens::PictureUpload>(
        *this, platform::stringForKey(controllerInfo(), "TabId"),
        screens::PictureUpload::Handlers{[](bool shown) { screens::postPickerShown(shown); },
                                         [this] {
                                             // The preview comes from the local file as soon as
                                             // the upload starts, not from the server; if the
                                             // upload fails, didFailUpload puts the placeholder
                                             // back.
                                             if (const auto& file = pictureUpload_->uploadFile()) {
                                                 photoImageView_->setImage(platform::Image::fromFile(*file));
                                             }
                                             progressHUD()->show(screens::languageText("WAITING_STRING"));
                                         },
                                         [this](const platform::Dictionary& reply,
                                                const platform::ImagePtr& /*picture*/) { didUpload(reply); },
                                         [this](const platform::Dictionary& reply) {
                                             didFailUpload(reply);
                                         }});
}

void User_FeedbackLayout1ViewController::showPlaceholder() {
    photoImageView_->setImage(screens::skinImage("no-img.png"));
}

void User_FeedbackLayout1ViewController::takeButtonAction() {
    pictureUpload_->pickFrom(platform::ImagePickerSource::Camera);
}

void User_FeedbackLayout1ViewController::uploadButtonAction() {
    pictureUpload_->pickFrom(platform::ImagePickerSource::PhotoLibrary);
}

// The photo counts as attached only when the reply has a true status. The indicator is closed in
// either case, since it was put up when the upload began.
void User_FeedbackLayout1ViewController::didUpload(const platform::Dictionary& reply) {
    if (platform::boolForKey(reply, "status")) {
        selectFilePath_ = platform::stringForKey(reply, "url");
        uploadSuccess_ = true;
    }
    progressHUD()->dismiss();
}

// Also forgets the address of a photo uploaded earlier: the placeholder is shown again, and a
// message must not carry a picture the user no longer sees.
void User_FeedbackLayout1ViewController::didFailUpload(const platform::Dictionary& reply) {
    uploadSuccess_ = false;
    selectFilePath_.reset();
    // The waiting indicator is closed first; dismissing after showError would take the error away
    // as well.
    progressHUD()->dismiss();
    progressHUD()->showError(screens::uploadFailureText(reply));
    showPlaceholder();
}

// The tests run from silent to specific: a tap during a running request is ignored, then the texts
// are checked, then the upload. The keyboard is put away only once all have passed, so a user who
// is told of a problem can go on typing.
void User_FeedbackLayout1ViewController::submitButtonAction() {
    if (sending_) {
        return;
    }
    const std::string subject = inputTextField_->text();
    const std::string description = inputTextView_->text();
    if (const auto problem = checkFeedbackForm(subject, description)) {
        showProblem(*problem);
        return;
    }
    // A message sent now would go without the photo the user is waiting for.
    if (pictureUpload_->isUploading()) {
        screens::showMessageAlert("图片正在上传，请稍后提交");
        return;
    }
    inputTextField_->resignFirstResponder();
    inputTextView_->resignFirstResponder();
    sendFeedback();
}

// Reads the inputs again instead of taking parameters, so submitButtonAction has to check them
// just before. App id, photo address and token are added only if present; without them the message
// still goes out.
void User_FeedbackLayout1ViewController::sendFeedback() {
    platform::Dictionary params = {{"customizeTabId", platform::stringForKey(controllerInfo(), "TabId")},
                                   {"emailSubject", inputTextField_->text()},
                                   {"question", inputTextView_->text()}};
    const screens::ScreenContext& context = screens::ScreenContext::shared();
    if (const auto& project = context.projectInfo(); project && project->projectID) {
        params["appId"] = *project->projectID;
    }
    if (selectFilePath_) {
        params["imageURL"] = *selectFilePath_;
    }
    // The same token fills two parameters, and both are left out together when there is none.
    if (const auto token = context.requestToken()) {
        params["token"] = *token;
        params["askedBy"] = *token;
    }
    progressHUD()->show(screens::languageText("SUBMITING_STRING"));
    // Set before the request goes out, so that an answer arriving at once would still clear it;
    // set afterwards, it could stay true and block each later submission.
    sending_ = true;
    sendRequest(
        kFeedbackAction, std::move(params), [this](const platform::Dictionary& reply) { didSend(reply); },
        [this](const platform::HttpError& error) {
            // A failed request frees the button and leaves texts and photo address in place, so
            // the user can submit again without retyping.
            sending_ = false;
            progressHUD()->dismiss();
            screens::showMessageAlert(screens::submitFailureText(error));
        });
}

// The form is cleared only after the server accepts the message; on a refusal the input stays for
// another try.
void User_FeedbackLayout1ViewController::didSend(const platform::Dictionary& reply) {
    sending_ = false;
    if (platform::boolForKey(reply, "isSuccess")) {
        progressHUD()->showSuccess(screens::languageText("SUBMIT_SUCCESS"));
        resetForm();
    } else {
        progressHUD()->showError(screens::languageText("SUBMIT_FAIL"));
    }
}

// Dropping the address matters as much as the picture: if it stayed, the next message would be
// sent with the previous photo.
void User_FeedbackLayout1ViewController::resetForm() {
    inputTextField_->setText("");
    inputTextView_->setText("");
    showPlaceholder();
    uploadSuccess_ = false;
    selectFilePath_.reset();
}

// A text exactly at the limit passes, since only a greater weighted length is refused. The length
// is weighted, so it need not equal the number of characters.
void User_FeedbackLayout1ViewController::doneButtonAction() {
    if (weightedLength(inputTextView_->text(), BlankText::CountsZero) > kDescriptionLimit) {
        showProblem(descriptionTooLong());
        return;
    }
    inputTextView_->resignFirstResponder();
}

// For the description this returns true without closing the keyboard, leaving the return key to
// the text view. For the subject, too long a text yields a message and false, and the field keeps
// the focus; otherwise the keyboard closes.
bool User_FeedbackLayout1ViewController::shouldReturn(platform::TextInput& input) {
    if (&input == inputTextView_.get()) {
        return true;
    }
    if (weightedLength(input.text(), BlankText::CountsZero) > kSubjectLimitOnReturn) {
        showProblem(subjectTooLong());
        return false;
    }
    input.resignFirstResponder();
    return true;
}

// Scrolls the form up by 105 points while the description is edited. The subject stands at the top
// and causes no scrolling; didEndEditing undoes the shift.
void User_FeedbackLayout1ViewController::didBeginEditing(platform::TextInput& input) {
    if (&input == inputTextView_.get()) {
        containerScrollView_->setContentOffset({0, kDescriptionLift}, true);
    }
}

// Goes back to the top of the form, not to where the user had scrolled before editing.
void User_FeedbackLayout1ViewController::didEndEditing(platform::TextInput& input) {
    if (&input == inputTextView_.get()) {
        containerScrollView_->setContentOffset({0, 0}, true);
    }
}

}  // namespace vorn::member
